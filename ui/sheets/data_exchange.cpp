// CDataExchange: data exchange and validation of the dialogs and pages.
// Called by: DoDataExchange of every page and dialog. Calls: CNumEdit,
// platform::ShowMessage.
#include "ui/sheets/data_exchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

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

void ShowInField(QLineEdit* edit, double value, bool integer) {
    if (auto* number = qobject_cast<CNumEdit*>(edit)) {
        number->SetValue(static_cast<float>(value));
    } else {
        edit->setText(ShownText(edit, value, integer));
    }
}

}  // namespace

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

void CDataExchange::Fail(const QString& message) {
    if (m_failed) return;
    m_failed = true;
    platform::ShowMessage(message.toStdString());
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
        float shown = 0.0f;
        ParseFloat(ShownText(edit, value, true), shown);
        if (typed != shown) value = static_cast<int>(typed);
        return;
    }
    int typed = 0;
    if (!ParseInteger(edit->text(), typed)) {
        Fail(QStringLiteral("Enter an integer."));
        return;
    }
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
    // What the field showed for the member: unchanged text keeps the member.
    float shown = 0.0f;
    if (ParseFloat(ShownText(edit, value, false), shown) && typed == shown) return;
    value = typed;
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
    if (!(value >= min && value <= max))
        Fail(QStringLiteral("Enter a number between %1 and %2.").arg(FormatFloat(min), FormatFloat(max)));
}
