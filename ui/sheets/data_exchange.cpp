// CDataExchange: data exchange and validation of the dialogs and pages.
// Called by: DoDataExchange of every page and dialog. Calls: CNumEdit,
// FarmFileFieldOf, platform::ShowMessage.
#include "ui/sheets/data_exchange.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "farmdata/farm_file.h"
#include "farmdata/platform.h"
#include "ui/num_edit.h"

namespace {

// Precision of the framework's float texts and float bounds (FLT_DIG).
constexpr int kFloatDigits = 6;

// The text between leading and trailing blanks, with a leading "+" dropped
// (from_chars reads "-" but not "+"); false when it is empty or does not
// start like a number.
bool NumberCore(const QString& text, std::string& core) {
    core = text.trimmed().toStdString();
    if (!core.empty() && core.front() == '+') core.erase(0, 1);
    if (core.empty()) return false;
    const char first = core.front() == '-' && core.size() > 1 ? core[1] : core.front();
    // Digits or a point: refuses "inf", "nan" and a second sign.
    return (first >= '0' && first <= '9') || first == '.';
}

// The text a number field shows for a value.
QString ShownText(const QLineEdit* edit, double value, bool integer) {
    if (const auto* number = qobject_cast<const CNumEdit*>(edit)) {
        const int decimals = number->Decimals() > 0 ? number->Decimals() : 0;
        return CNumEdit::FormatFixed(static_cast<float>(value), 0, decimals);
    }
    if (integer) return QString::number(static_cast<long long>(value));
    return FormatFloat(static_cast<float>(value));
}

// The dynamic property in which a number field keeps the value it was last
// loaded with.
constexpr const char* kLoadedValue = "loadedValue";

// Loads a number field, which keeps the value: a value from the farm, or one
// its checks took before.
void ShowInField(QLineEdit* edit, double value, bool integer) {
    if (auto* number = qobject_cast<CNumEdit*>(edit)) {
        number->SetValue(static_cast<float>(value));
    } else {
        edit->setText(ShownText(edit, value, integer));
    }
    edit->setProperty(kLoadedValue, value);
}

// The value a number field was last loaded with; `member` for a field never
// loaded.
double LoadedValue(const QLineEdit* edit, double member) {
    const QVariant loaded = edit->property(kLoadedValue);
    return loaded.isValid() ? loaded.toDouble() : member;
}
// That value, when `typed` reads as the number the field then showed. A
// member that a check refused keeps the refused value, so the field's text
// is compared with what was loaded, not with the member: left as it is, the
// refused value is checked again.
std::optional<double> AsLoaded(const QLineEdit* edit, float typed, bool integer, double member) {
    const double loaded = LoadedValue(edit, member);
    float shown = 0.0f;
    if (!ParseFloat(ShownText(edit, loaded, integer), shown) || typed != shown) return std::nullopt;
    return loaded;
}

// Whether `layout` holds `widget`, directly or in a layout nested in it.
bool Holds(QLayout* layout, const QWidget* widget) {
    if (layout->indexOf(widget) >= 0) return true;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout(); inner != nullptr && Holds(inner, widget))
            return true;
    return false;
}

// The index of the item of `layout` that is `widget` or a layout holding it.
int ItemHolding(QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) return i;
        if (item->layout() != nullptr && Holds(item->layout(), widget)) return i;
    }
    return -1;
}

// The label of a field in a grid: the nearest label before it in its row,
// and a label heading its column.
QString GridLabel(QGridLayout* grid, int index) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QString name;
    for (int c = column - 1; c >= 0 && name.isEmpty(); --c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c); item != nullptr)
            name = LabelText(item->widget());
    if (name.isEmpty()) return {};
    // The top of its column: a label there, over that column alone, in a
    // row that has no label of its own at its start, heads the column.
    for (int r = 0; r < row; ++r) {
        QLayoutItem* item = grid->itemAtPosition(r, column);
        if (item == nullptr) continue;
        int headingRow = 0, headingColumn = 0, headingRows = 0, headingColumns = 0;
        grid->getItemPosition(grid->indexOf(item), &headingRow, &headingColumn, &headingRows,
                              &headingColumns);
        const QString heading = LabelText(item->widget());
        QLayoutItem* first = grid->itemAtPosition(r, 0);
        const bool rowNamed = first != nullptr && first != item && !LabelText(first->widget()).isEmpty();
        if (headingColumns != 1 || heading.isEmpty() || rowNamed) break;
        return name + QStringLiteral(" (") + heading + QLatin1Char(')');
    }
    return name;
}

// The label before a field in the layout of `root` that holds it.
QString LayoutLabel(const QWidget* root, const QWidget* field) {
    for (QLayout* layout : root->findChildren<QLayout*>()) {
        const int index = ItemHolding(layout, field);
        if (index < 0) continue;
        // The innermost layout holding the field names it when it can.
        bool inner = false;
        if (QLayout* nested = layout->itemAt(index)->layout()) inner = ItemHolding(nested, field) >= 0;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            if (const QString name = GridLabel(grid, index); !name.isEmpty()) return name;
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            if (QWidget* label = form->labelForField(const_cast<QWidget*>(field))) return LabelText(label);
        } else if (qobject_cast<QBoxLayout*>(layout) != nullptr && !inner) {
            for (int i = index - 1; i >= 0; --i) {
                QWidget* before = layout->itemAt(i)->widget();
                if (before == nullptr) continue;
                if (const QString name = LabelText(before); !name.isEmpty()) return name;
                break;
            }
        }
    }
    return {};
}

// The range check's member: its field in the reader's table, looked up once.
const std::optional<FarmFileField>& ReaderField(std::string_view member) {
    static std::map<std::string, std::optional<FarmFileField>, std::less<>> fields;
    auto found = fields.find(member);
    if (found == fields.end()) found = fields.emplace(std::string(member), FarmFileFieldOf(member)).first;
    return found->second;
}

// A closed bound in the field's units as the field takes it: the bound as
// the field would show it once left (at its decimals, or with 6 significant
// digits in a field of no fixed decimals, `decimals` -1) when `takes` holds
// that value; else the next value the field shows inward (a lower bound
// rounded up, an upper one down), so that typing the bound a message names,
// and leaving the field, is accepted.
QString TakenBound(double bound, int decimals, bool lower, const std::function<bool(float)>& takes) {
    float shown = static_cast<float>(bound);
    if (shown == 0.0f) shown = 0.0f;  // no "-0"
    const auto text = [decimals](float value) {
        if (decimals < 0) return FormatFloat(value);
        // Exactly the field's digits, without the zeros a whole bound would show.
        QString fixed = CNumEdit::FormatFixed(value, 0, decimals);
        if (fixed.contains(QLatin1Char('.'))) {
            while (fixed.endsWith(QLatin1Char('0'))) fixed.chop(1);
            if (fixed.endsWith(QLatin1Char('.'))) fixed.chop(1);
        }
        if (fixed == QLatin1String("-0")) fixed = QStringLiteral("0");
        return fixed;
    };
    QString named = text(shown);
    for (int step = 0; step < 3; ++step) {
        float typed = 0.0f;
        if (!ParseFloat(named, typed) || takes(typed)) break;
        double unit = std::pow(10.0, -decimals);
        if (decimals < 0) {
            const double magnitude = std::fabs(static_cast<double>(typed));
            unit = magnitude > 0.0 ? std::pow(10.0, std::floor(std::log10(magnitude)) - (kFloatDigits - 1))
                                   : std::numeric_limits<float>::min();
        }
        named = text(static_cast<float>(static_cast<double>(typed) + (lower ? unit : -unit)));
    }
    return named;
}

// "Enter a number between 0 and 100.", "... of 0 or more.", "... above 0.",
// the bounds `perFile` times the file's, named as a field of `decimals` takes them.
QString RangeRequest(const FarmFileRange& range, double perFile, bool integer, int decimals) {
    const QString what = integer ? QStringLiteral("an integer") : QStringLiteral("a number");
    const auto takes = [&range, perFile](float typed) {
        return range.Holds(static_cast<double>(typed) / perFile);
    };
    const QString low = range.lowOpen ? FormatFloat(static_cast<float>(range.low * perFile))
                                      : TakenBound(range.low * perFile, decimals, true, takes);
    if (!range.high) {
        return range.lowOpen ? QStringLiteral("Enter %1 above %2.").arg(what, low)
                             : QStringLiteral("Enter %1 of %2 or more.").arg(what, low);
    }
    const QString high = TakenBound(*range.high * perFile, decimals, false, takes);
    return range.lowOpen ? QStringLiteral("Enter %1 above %2 and at most %3.").arg(what, low, high)
                         : QStringLiteral("Enter %1 between %2 and %3.").arg(what, low, high);
}

// The recorder installed last, or null.
CDataExchange::BindingRecorder* activeRecorder = nullptr;

}  // namespace

QString LabelName(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':'))) text = text.chopped(1).trimmed();
    return text;
}

QString LabelText(const QWidget* widget) {
    if (widget == nullptr || widget->isHidden()) return {};
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return LabelName(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return LabelName(button->text());
    return {};
}

CDataExchange::BindingRecorder::BindingRecorder(Note note)
    : m_note(std::move(note)), m_previous(activeRecorder) {
    activeRecorder = this;
}

CDataExchange::BindingRecorder::~BindingRecorder() {
    activeRecorder = m_previous;
}

QString FormatFloat(float value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                      std::chars_format::general, kFloatDigits);
    return QString::fromLatin1(digits, result.ptr - digits);
}

bool ParseInteger(const QString& text, int& value) {
    std::string core;
    if (!NumberCore(text, core)) return false;
    long long number = 0;
    const char* last = core.data() + core.size();
    const auto result = std::from_chars(core.data(), last, number);
    if (result.ec != std::errc() || result.ptr != last) return false;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(number);
    return true;
}

bool ParseFloat(const QString& text, float& value) {
    std::string core;
    if (!NumberCore(text, core)) return false;
    double number = 0.0;
    const char* last = core.data() + core.size();
    const auto result = std::from_chars(core.data(), last, number, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last) return false;
    const float narrowed = static_cast<float>(number);
    if (!std::isfinite(narrowed)) return false;
    value = narrowed;
    return true;
}

bool CDataExchange::Skip(QWidget* control) {
    if (m_failed) return true;
    m_lastControl = control;
    return false;
}

QString FieldLabel(const QWidget* field) {
    if (field == nullptr) return {};
    if (const QString name = LabelName(field->accessibleName()); !name.isEmpty()) return name;
    const QWidget* root = field->window();
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->buddy() == field && !LabelName(label->text()).isEmpty()) return LabelName(label->text());
    // Its row names it, or the row of a widget that holds it alone (a field
    // with its arrows).
    for (const QWidget* widget = field; widget != nullptr && widget != root;
         widget = widget->parentWidget()) {
        if (widget != field && (qobject_cast<const QGroupBox*>(widget) != nullptr ||
                                widget->findChildren<QLineEdit*>().size() != 1))
            break;
        if (const QString name = LayoutLabel(root, widget); !name.isEmpty()) return name;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(field->parentWidget())) {
        int fields = 0;
        for (const QLineEdit* edit : group->findChildren<QLineEdit*>()) fields += edit->isHidden() ? 0 : 1;
        if (fields == 1) return LabelName(group->title());
    }
    return {};
}

int CDataExchange::FieldDecimals() const {
    if (const auto* number = qobject_cast<const CNumEdit*>(m_lastControl))
        return number->Decimals() > 0 ? number->Decimals() : 0;
    return m_lastInteger ? 0 : -1;
}

void CDataExchange::Took(double value, bool changed, bool integer) {
    m_lastValue = value;
    m_lastChanged = changed;
    m_lastInteger = integer;
}

void CDataExchange::Fail(const QString& message) {
    if (m_failed) return;
    m_failed = true;
    const QString label = FieldLabel(m_lastControl);
    platform::ShowMessage((label.isEmpty() ? message : label + QStringLiteral(": ") + message).toStdString());
    if (m_lastControl == nullptr) return;
    m_lastControl->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl)) edit->selectAll();
}

void CDataExchange::Text(QLineEdit* edit, int& value) {
    if (Skip(edit)) return;
    if (!m_bSaveAndValidate) {
        ShowInField(edit, value, true);
        return;
    }
    // A CNumEdit holds whole numbers as floats: read with its decimals.
    if (qobject_cast<CNumEdit*>(edit) != nullptr) {
        float typed = 0.0f;
        if (!ParseFloat(edit->text(), typed) || typed != std::floor(typed) ||
            std::fabs(typed) > static_cast<float>(std::numeric_limits<int>::max())) {
            Fail(QStringLiteral("Enter an integer."));
            return;
        }
        const std::optional<double> loaded = AsLoaded(edit, typed, true, value);
        float shown = 0.0f;
        if (!ParseFloat(ShownText(edit, value, true), shown) || typed != shown)
            value = static_cast<int>(loaded ? *loaded : typed);
        Took(value, !loaded, true);
        return;
    }
    int typed = 0;
    if (!ParseInteger(edit->text(), typed)) {
        Fail(QStringLiteral("Enter an integer."));
        return;
    }
    Took(typed, typed != static_cast<int>(LoadedValue(edit, value)), true);
    value = typed;
}

void CDataExchange::Text(QLineEdit* edit, float& value) {
    if (Skip(edit)) return;
    if (!m_bSaveAndValidate) {
        ShowInField(edit, value, false);
        return;
    }
    float typed = 0.0f;
    if (!ParseFloat(edit->text(), typed)) {
        Fail(QStringLiteral("Enter a number."));
        return;
    }
    // A field of whole numbers takes no fraction: "220.461" typed there is
    // refused rather than stored rounded.
    if (const auto* number = qobject_cast<const CNumEdit*>(edit);
        number != nullptr && number->Decimals() <= 0 && typed != std::floor(typed)) {
        Fail(QStringLiteral("Enter an integer."));
        return;
    }
    // Text that reads as the member's keeps the member; text that reads as
    // what the field was loaded with (after a refused value) gives that back.
    const std::optional<double> loaded = AsLoaded(edit, typed, false, value);
    float shown = 0.0f;
    if (!ParseFloat(ShownText(edit, value, false), shown) || typed != shown)
        value = loaded ? static_cast<float>(*loaded) : typed;
    Took(value, !loaded, false);
}

void CDataExchange::Text(QLineEdit* edit, ConvertedValue& value) {
    Text(edit, value.shown);
    if (!m_bSaveAndValidate || m_failed || !value.Changed()) return;
    // The field's text checked above reads as a number.
    float typed = 0.0f;
    float loaded = 0.0f;
    if (ParseFloat(edit->text(), typed) && ParseFloat(ShownText(edit, value.Loaded(), false), loaded) &&
        typed == loaded) {
        value.Restore();
        Took(value.shown, false, false);
    }
}

void CDataExchange::Text(QLineEdit* edit, char* buffer, int size) {
    if (Skip(edit) || size <= 0) return;
    const QString stored = QString::fromLatin1(buffer, static_cast<int>(strnlen(buffer, size)));
    if (!m_bSaveAndValidate) {
        edit->setMaxLength(size - 1);
        edit->setText(stored.left(size - 1));
        return;
    }
    if (edit->text() == stored.left(size - 1)) return;
    const QByteArray text = edit->text().toLatin1().left(size - 1);
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    std::memcpy(buffer, text.constData(), static_cast<std::size_t>(text.size()));
}

void CDataExchange::CBIndex(QComboBox* combo, int& index) {
    if (Skip(combo)) return;
    if (!m_bSaveAndValidate) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        return;
    }
    if (combo->currentIndex() >= 0) index = combo->currentIndex();
}

void CDataExchange::Check(QAbstractButton* box, int& value) {
    if (Skip(box)) return;
    if (!m_bSaveAndValidate) {
        box->setChecked(value != 0);
        return;
    }
    if (box->isChecked() != (value != 0)) value = box->isChecked() ? 1 : 0;
}

void CDataExchange::MinMax(int value, int min, int max) {
    if (!m_bSaveAndValidate || m_failed) return;
    if (value < min || value > max)
        Fail(QStringLiteral("Enter an integer between %1 and %2.").arg(min).arg(max));
}

void CDataExchange::MinMax(float value, float min, float max) {
    if (!m_bSaveAndValidate || m_failed) return;
    if (value >= min && value <= max) return;
    const auto takes = [min, max](float typed) { return typed >= min && typed <= max; };
    const int decimals = FieldDecimals();
    Fail(QStringLiteral("Enter a number between %1 and %2.")
             .arg(TakenBound(min, decimals, true, takes), TakenBound(max, decimals, false, takes)));
}

void CDataExchange::NoteBinding(std::string_view member) const {
    if (activeRecorder != nullptr && activeRecorder->m_note) activeRecorder->m_note(member, m_lastControl);
}

void CDataExchange::FarmCode(std::string_view member) {
    assert(ReaderField(member) && "FarmCode: a member the farm-file reader stores");
    if (!m_bSaveAndValidate) NoteBinding(member);
}

void CDataExchange::FarmRange(std::string_view member, double shownPerRecordUnit) {
    if (!m_bSaveAndValidate) {
        NoteBinding(member);
        return;
    }
    if (m_failed) return;
    const std::optional<FarmFileField>& field = ReaderField(member);
    assert(field && "FarmRange: a member the farm-file reader stores");
    if (!field || !field->range || !m_lastChanged) return;
    const double perFile = shownPerRecordUnit * static_cast<double>(field->scale);
    if (field->range->Holds(m_lastValue / perFile)) return;
    Fail(RangeRequest(*field->range, perFile, m_lastInteger, FieldDecimals()));
}
