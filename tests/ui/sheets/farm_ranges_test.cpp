// Every number field of the input sheets and their dialogs against the
// farm-file reader's table. The fields are found in the windows themselves:
// each sheet and dialog is built unshown on an example farm, in metric and in
// English units, and each of its number fields is tried in turn. A value
// typed into the field and stored with OK shows which farm-file value the
// field fills (the one value of FarmFileReadFields that changed) and in
// which units (the value typed over the value in the file's unit); then a
// value just outside that value's range, in those units, must be refused
// where it is typed, OK keeping the window open, with one message that
// names the field by its label, and again by a second OK with the value
// left as it is. So the bound a window refuses at lies within
// the reader's range, for every field, however the table's ranges change.
// The bounds each refusal names, typed into the field as named and the field
// left, are then taken by OK: a message never asks for a value the field
// cannot hold at its decimals.
// A field that fills no farm-file value, or several, fails the test.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "farmdata/farm_file.h"
#include "support/control_names.h"
#include "support/ui_support.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/data_exchange.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"
#include "ui/sheets/manure_dialogs.h"
#include "ui/sheets/manure_sheet.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"

using namespace ui_testing;

namespace {

FarmRecord ExampleFarm(const char* name) {
    FarmRecord farm{};
    CNexulFarm reader;
    reader.Read(std::string(FARM_EXAMPLES_DIR "/") + name, &farm);
    return farm;
}

const std::vector<FarmFileField>& ReadFields() {
    static const std::vector<FarmFileField> fields = FarmFileReadFields();
    return fields;
}

// Every value the reader stores, in the file's unit.
std::vector<double> Values(const FarmRecord& farm) {
    std::vector<double> values;
    for (const FarmFileField& field : ReadFields()) values.push_back(field.valueIn(farm));
    return values;
}

QPushButton* OkButtonOf(QDialog* dialog) {
    if (auto* sheet = qobject_cast<CPropertySheet*>(dialog)) return sheet->OkButton();
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("OK")) return button;
    return nullptr;
}

// A sheet or dialog open on its own copy of a farm. `store` writes what the
// window gives back into the farm (a dialog that edits the record itself
// needs nothing; the silo dialog's dimensions go into the stores' rows as
// the feed page puts them).
struct Window {
    std::unique_ptr<FarmRecord> farm;
    std::unique_ptr<QDialog> dialog;
    int pages = 1;
    std::function<QWidget*(int page)> show;
    std::function<void()> store = [] {};
};

using Opener = std::function<void(Window&)>;

struct WindowKind {
    QString name;
    const char* farm;
    Opener open;
};

template <typename Sheet>
Opener SheetOf() {
    return [](Window& w) {
        auto* sheet = new Sheet(*w.farm);
        w.dialog.reset(sheet);
        w.pages = sheet->GetPageCount();
        w.show = [sheet](int page) -> QWidget* {
            return sheet->SetActivePage(page) ? sheet->GetPage(page) : nullptr;
        };
    };
}

template <typename Dialog>
Opener DialogOf(std::function<void(FarmRecord&)> prepare = {}, std::function<void(Dialog&)> after = {}) {
    return [prepare, after](Window& w) {
        if (prepare) prepare(*w.farm);
        auto* dialog = new Dialog(*w.farm);
        if constexpr (std::is_base_of_v<CDialog, Dialog>) dialog->InitDialog();
        if (after) after(*dialog);
        w.dialog.reset(dialog);
        w.show = [dialog](int) -> QWidget* { return dialog; };
    };
}

// The silo dialog of stores `first` and `first + 1`, as the feed page opens it.
Opener SiloOf(int first) {
    return [first](Window& w) {
        FarmRecord& farm = *w.farm;
        float rows[2][7];
        for (int silo = 0; silo < 2; ++silo)
            for (int value = 0; value < 7; ++value)
                rows[silo][value] = farm.ForageStoreData(first + silo, value + 1);
        auto* dialog = new CSiloDlg(farm.UnitSystem, farm.ForageStoreType(first), rows[0],
                                    farm.ForageStoreType(first + 1), rows[1], nullptr, first);
        dialog->InitDialog();
        w.dialog.reset(dialog);
        w.show = [dialog](int) -> QWidget* { return dialog; };
        w.store = [dialog, &farm, first] {
            if (dialog->result() != QDialog::Accepted) return;
            for (int silo = 0; silo < 2; ++silo)
                for (int which = 0; which < 2; ++which)
                    farm.ForageStoreData(first + silo, 2 + which) = dialog->m_metres[silo][which];
        };
    };
}

std::vector<WindowKind> Kinds() {
    std::vector<WindowKind> kinds = {
        {"dairy herd sheet", "dairy_confined.frm", SheetOf<CHerdSheet>()},
        {"beef herd sheet", "beef_cow_calf.frm", SheetOf<CHerdSheet>()},
        {"backgrounding herd sheet", "beef_backgrounding.frm", SheetOf<CHerdSheet>()},
        {"Animal", "dairy_confined.frm", DialogOf<CDairyChar>()},
        {"Breed", "beef_cow_calf.frm", DialogOf<CBeefChar>()},
        {"Management options", "beef_cow_calf.frm", DialogOf<CBeefMgmt>()},
        {"Diet crude protein", "dairy_confined.frm", DialogOf<CDietProtein>()},
        {"Dietary crude protein", "beef_backgrounding.frm", DialogOf<CDiet>()},
        {"feed sheet", "dairy_grazing.frm", SheetOf<CPstSheet>()},
        {"manure sheet", "dairy_confined.frm", SheetOf<CManSheet>()},
        {"Anaerobic digester", "dairy_confined.frm", DialogOf<CAnaDigester>()},
        {"Stack or compost, user-defined material", "dairy_confined.frm",
         DialogOf<CCompstWndrw>([](FarmRecord& farm) { farm.AddedMaterial = 4; })},
    };
    for (int kind = 1; kind <= 7; ++kind)
        kinds.push_back({QStringLiteral("Feed Characteristics of produced feed %1").arg(kind),
                         "dairy_grazing.frm",
                         DialogOf<CFeedParam>([kind](FarmRecord& farm) { farm.ProducedFeedKind = kind; })});
    for (int entry = 0; entry < 7; ++entry)
        kinds.push_back({QStringLiteral("Feed Characteristics of crude protein supplement %1").arg(entry + 1),
                         "dairy_grazing.frm", [entry](Window& w) {
                             auto* dialog = new CFeedParameter(*w.farm);
                             dialog->m_crudeProteinEntry = entry;
                             dialog->InitDialog();
                             w.dialog.reset(dialog);
                             w.show = [dialog](int) -> QWidget* { return dialog; };
                         }});
    for (int entry = 0; entry < 12; ++entry)
        kinds.push_back(
            {QStringLiteral("Feed Characteristics of undegradable protein supplement %1").arg(entry + 1),
             "dairy_grazing.frm", [entry](Window& w) {
                 auto* dialog = new CFeedParameter(*w.farm);
                 dialog->m_undegradableEntry = entry;
                 dialog->InitDialog();
                 w.dialog.reset(dialog);
                 w.show = [dialog](int) -> QWidget* { return dialog; };
             }});
    for (int item = 0; item < 3; ++item)
        kinds.push_back({QStringLiteral("Feed Characteristics of other feed %1").arg(item + 1),
                         "dairy_grazing.frm", DialogOf<CFeedParameter>({}, [item](CFeedParameter& dialog) {
                             dialog.m_lists[CFeedParameter::kOtherList]->setCurrentRow(item);
                         })});
    for (int season = 0; season < 5; ++season)
        kinds.push_back({QStringLiteral("Pasture Quality, season %1").arg(season + 1), "dairy_grazing.frm",
                         DialogOf<CPastureQuality>({}, [season](CPastureQuality& dialog) {
                             dialog.m_seasonList->setCurrentRow(season);
                         })});
    for (int first : {1, 3, 5, 7})
        kinds.push_back({QStringLiteral("Silo Information, stores %1 and %2").arg(first).arg(first + 1),
                         "dairy_confined.frm", SiloOf(first)});
    return kinds;
}

std::unique_ptr<Window> Open(const WindowKind& kind, int units) {
    static std::map<std::string, FarmRecord> farms;
    if (!farms.count(kind.farm)) farms[kind.farm] = ExampleFarm(kind.farm);
    auto window = std::make_unique<Window>();
    window->farm = std::make_unique<FarmRecord>(farms[kind.farm]);
    window->farm->UnitSystem = static_cast<std::int8_t>(units);
    kind.open(*window);
    return window;
}

// The number fields of a page a user can type into.
QList<QLineEdit*> NumberFields(QWidget* page) {
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : page->findChildren<QLineEdit*>())
        if (!edit->isHidden() && edit->isEnabled() && !edit->isReadOnly() &&
            qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr)
            fields << edit;
    return fields;
}

// What OK did with a value typed into a field.
struct Typed {
    bool accepted = false;
    QStringList messages;
    QStringList again;  // of a second OK, the value left as refused
    QString label;
    std::vector<double> before, after;
};

Typed TypeAndOk(const WindowKind& kind, int units, int page, const QString& control, const QString& text) {
    Typed typed;
    auto window = Open(kind, units);
    QWidget* fields = window->show(page);
    auto* field = fields != nullptr ? fields->findChild<QLineEdit*>(control) : nullptr;
    if (field == nullptr) return typed;
    typed.label = FieldLabel(field);
    typed.before = Values(*window->farm);
    window->dialog->setResult(QDialog::Rejected);
    {
        MessageLog log;
        field->setText(text);
        OkButtonOf(window->dialog.get())->click();
        typed.messages = log.messages();
    }
    if (window->dialog->result() != QDialog::Accepted) {
        MessageLog log;
        OkButtonOf(window->dialog.get())->click();
        typed.again = log.messages();
    }
    typed.accepted = window->dialog->result() == QDialog::Accepted;
    window->store();
    typed.after = Values(*window->farm);
    return typed;
}

// As a user types a value: the keys into the field, the field left (a
// number field shows the value in its format again), then OK.
Typed TypeLeaveAndOk(const WindowKind& kind, int units, int page, const QString& control,
                     const QString& text) {
    Typed typed;
    auto window = Open(kind, units);
    QWidget* fields = window->show(page);
    auto* field = fields != nullptr ? fields->findChild<QLineEdit*>(control) : nullptr;
    if (field == nullptr) return typed;
    typed.label = FieldLabel(field);
    typed.before = Values(*window->farm);
    window->dialog->setResult(QDialog::Rejected);
    {
        MessageLog log;
        EnterInto(field, text);
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(field, &leave);
        OkButtonOf(window->dialog.get())->click();
        typed.messages = log.messages();
    }
    typed.accepted = window->dialog->result() == QDialog::Accepted;
    window->store();
    typed.after = Values(*window->farm);
    return typed;
}

// The closed bounds a range message names ("between A and B", "of A or
// more", "above A and at most B": the values it asks a user to type).
QStringList NamedBounds(const QString& message) {
    static const QRegularExpression range(QStringLiteral(
        "Enter (?:a number|an integer) (?:between (-?\\d+(?:\\.\\d+)?) and (-?\\d+(?:\\.\\d+)?)|of "
        "(-?\\d+(?:\\.\\d+)?) or more|above -?\\d+(?:\\.\\d+)? and at most (-?\\d+(?:\\.\\d+)?))\\.$"));
    QStringList bounds;
    const QRegularExpressionMatch match = range.match(message);
    for (int i = 1; i <= match.lastCapturedIndex(); ++i)
        if (!match.captured(i).isEmpty()) bounds << match.captured(i);
    return bounds;
}

bool Differ(double a, double b) {
    return !(a == b || (std::isnan(a) && std::isnan(b)));
}

QString Number(double value) {
    return QString::number(value, 'g', 10);
}

}  // namespace

class FarmRangesTest : public QObject {
    Q_OBJECT

private slots:
    void everyFieldWithinTheReadersRange_data() {
        QTest::addColumn<int>("units");
        QTest::newRow("metric") << 1;
        QTest::newRow("English") << 2;
    }
    void everyFieldWithinTheReadersRange() {
        QFETCH(int, units);
        const std::vector<FarmFileField>& read = ReadFields();
        QStringList problems;
        QStringList table;
        int fieldsTried = 0;
        for (const WindowKind& kind : Kinds()) {
            auto window = Open(kind, units);
            for (int page = 0; page < window->pages; ++page) {
                QWidget* fields = window->show(page);
                QVERIFY2(fields != nullptr, qPrintable(kind.name));
                for (QLineEdit* field : NumberFields(fields)) {
                    ++fieldsTried;
                    const QString control = field->objectName();
                    const QString where =
                        QStringLiteral("%1, page %2, %3").arg(kind.name).arg(page).arg(control);
                    // Which value the field fills, and in which units.
                    int member = -1;
                    double shownPerFile = 0.0;
                    QString label;
                    for (const char* probe :
                         {"1", "2", "0.5", "3.5", "7", "0.25", "0.8", "1.1", "12", "150", "1500"}) {
                        const Typed typed = TypeAndOk(kind, units, page, control, QLatin1String(probe));
                        label = typed.label;
                        if (!typed.accepted) continue;
                        std::vector<int> changed;
                        for (std::size_t i = 0; i < read.size(); ++i)
                            if (Differ(typed.before[i], typed.after[i]))
                                changed.push_back(static_cast<int>(i));
                        if (changed.empty()) continue;
                        if (changed.size() > 1) {
                            problems << where + ": fills several farm-file values";
                            break;
                        }
                        member = changed.front();
                        shownPerFile = QString::fromLatin1(probe).toDouble() / typed.after[member];
                        break;
                    }
                    if (member < 0) {
                        if (!problems.endsWith(where + ": fills several farm-file values"))
                            problems << where + ": fills no farm-file value";
                        continue;
                    }
                    const FarmFileField& value = read[static_cast<std::size_t>(member)];
                    if (label.isEmpty()) problems << where + ": has no label";
                    if (!value.range) {
                        table << QStringLiteral("%1 \"%2\" -> %3: no range")
                                     .arg(where, label, QString::fromStdString(value.member));
                        continue;
                    }
                    // Values just outside the range, in the field's units.
                    const FarmFileRange& range = *value.range;
                    std::vector<std::pair<double, double>> outside;  // (bound shown, direction)
                    outside.push_back({range.low * shownPerFile, -1.0});
                    if (range.high) outside.push_back({*range.high * shownPerFile, 1.0});
                    QStringList refusedAt;
                    for (const auto& [bound, direction] : outside) {
                        double step = std::max(std::abs(bound), 1.0) * 1e-3;
                        if (direction < 0 && range.lowOpen) step = 0.0;
                        Typed typed = TypeAndOk(kind, units, page, control, Number(bound + direction * step));
                        // A whole-number field takes only whole numbers:
                        // the first one beyond the bound.
                        if (typed.messages.size() == 1 &&
                            typed.messages.front().endsWith("Enter an integer."))
                            typed = TypeAndOk(
                                kind, units, page, control,
                                Number(direction < 0 ? std::ceil(bound) - 1.0 : std::floor(bound) + 1.0));
                        // Left as it is, the value is refused again by
                        // a second OK, and the farm never gets it.
                        const bool refused = !typed.accepted && typed.messages.size() == 1 &&
                                             typed.messages.front().startsWith(label + ": Enter ") &&
                                             typed.again == typed.messages &&
                                             !Differ(typed.before[member], typed.after[member]);
                        if (!refused)
                            problems << QStringLiteral(
                                            "%1 (%2, range %3): %4 beyond the bound is not refused "
                                            "(%5)")
                                            .arg(where, QString::fromStdString(value.member),
                                                 QString::fromStdString(range.Text()), Number(bound),
                                                 typed.accepted
                                                     ? (typed.messages.isEmpty()
                                                            ? QStringLiteral("taken")
                                                            : QStringLiteral("taken by a second OK"))
                                                     : (typed.messages + typed.again).join(" / "));
                        refusedAt << Number(bound);
                        // The bounds the message names are values the
                        // field takes: typed as named, the field left (it
                        // shows them at its own decimals), OK keeps them.
                        if (!refused) continue;
                        const QStringList named = NamedBounds(typed.messages.front());
                        if (named.isEmpty())
                            problems << where + ": the message names no bound: " + typed.messages.front();
                        for (const QString& bound : named) {
                            const Typed atBound = TypeLeaveAndOk(kind, units, page, control, bound);
                            if (!atBound.accepted)
                                problems << QStringLiteral(
                                                "%1: %2, named by \"%3\", typed and left is refused (%4)")
                                                .arg(where, bound, typed.messages.front(),
                                                     atBound.messages.join(" / "));
                        }
                    }
                    table << QStringLiteral("%1 \"%2\" -> %3 (%4): refused beyond %5")
                                 .arg(where, label, QString::fromStdString(value.member),
                                      QString::fromStdString(range.Text()), refusedAt.join(" and "));
                }
            }
        }
        qInfo().noquote() << table.join('\n');
        if (!problems.isEmpty()) qInfo().noquote() << problems.join('\n');
        QVERIFY(fieldsTried > 100);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // In English units, as a user types them: a bound a message names is
    // one the field takes once left, and a fraction typed into a field of
    // whole numbers is refused naming the field, never read as a number a
    // thousand times larger (220.461 lb as 220461).
    void englishBoundsAsTheFieldTakesThem_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: taken
        QTest::addColumn<double>("shownPerFile");
        const double pounds = 2.2046;
        const QString breed = QStringLiteral("Breed");
        const QString animal = QStringLiteral("Animal");
        const QString pasture = QStringLiteral("Pasture Quality, season 1");
        QTest::newRow("calf birth weight below")
            << breed << controls::breed::kBirthWeight << "11"
            << "Calf birth weight: Enter a number of 11.1 or more." << pounds;
        QTest::newRow("calf birth weight at the bound") << breed << controls::breed::kBirthWeight << "11.1"
                                                        << "" << pounds;
        QTest::newRow("net energy above")
            << pasture << controls::pasture_quality::kNetEnergy << "4.536"
            << "Net energy of lactation: Enter a number between 0 and 4.535." << 1.0 / pounds;
        QTest::newRow("net energy at the bound")
            << pasture << controls::pasture_quality::kNetEnergy << "4.535"
            << "" << 1.0 / pounds;
        QTest::newRow("mature weight with a point") << animal << controls::animal::kBodyWeight << "220.461"
                                                    << "Mature cow body weight: Enter an integer." << pounds;
        QTest::newRow("mature weight below")
            << animal << controls::animal::kBodyWeight << "220"
            << "Mature cow body weight: Enter a number of 221 or more." << pounds;
        QTest::newRow("mature weight at the bound") << animal << controls::animal::kBodyWeight << "221"
                                                    << "" << pounds;
        QTest::newRow("beef mature weight with a point")
            << breed << controls::breed::kCowWeight << "1100.5"
            << "Mature cow shrunk body weight: Enter an integer." << pounds;
    }
    void englishBoundsAsTheFieldTakesThem() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, shownPerFile);
        const std::vector<WindowKind> kinds = Kinds();
        const auto kind =
            std::find_if(kinds.begin(), kinds.end(), [&](const WindowKind& k) { return k.name == window; });
        QVERIFY(kind != kinds.end());
        const Typed result = TypeLeaveAndOk(*kind, 2, 0, control, typed);
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < result.after.size(); ++i)
            if (Differ(result.before[i], result.after[i])) changed.push_back(i);
        if (!message.isEmpty()) {
            QCOMPARE(result.messages, QStringList{message});
            QVERIFY(!result.accepted);
            QVERIFY(changed.empty());
            return;
        }
        QVERIFY2(result.messages.isEmpty(), qPrintable(result.messages.join('\n')));
        QVERIFY(result.accepted);
        QCOMPARE(changed.size(), std::size_t{1});
        QVERIFY2(std::abs(result.after[changed.front()] * shownPerFile / typed.toDouble() - 1.0) < 1e-4,
                 qPrintable(Number(result.after[changed.front()])));
    }

    // As a user types it: Feed Information, Corn silage, neutral detergent
    // fiber 150, and the compost dialog's added material with 150 % nitrogen
    // and 101 % moisture. OK refuses each where it is typed, naming the field
    // and the range; the dialog stays open with the focus in the field and
    // the farm keeps its value; a value within the range is then taken.
    void outsideTheRangeRefusedWhereTyped_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("within");
        QTest::newRow("corn silage NDF") << "corn silage" << controls::produced_feed::kNdf << "150"
                                         << "Neutral detergent fiber: Enter a number between 0 and 100."
                                         << "FeedProperties(5,3)"
                                         << "45";
        QTest::newRow("compost nitrogen") << "compost" << controls::compost::kNitrogen << "150"
                                          << "Nitrogen content: Enter a number between 0 and 100."
                                          << "AddedMaterialNitrogen"
                                          << "2.5";
        QTest::newRow("compost moisture") << "compost" << controls::compost::kMoisture << "101"
                                          << "Moisture content: Enter a number between 0 and 100."
                                          << "AddedMaterialMoisture"
                                          << "60";
    }
    void outsideTheRangeRefusedWhereTyped() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, member);
        QFETCH(QString, within);
        auto farm = std::make_unique<FarmRecord>(ExampleFarm("dairy_grazing.frm"));
        farm->ProducedFeedKind = 5;
        farm->AddedMaterial = 4;
        const FarmFileField value = *FarmFileFieldOf(member.toStdString());
        const double loaded = value.valueIn(*farm);
        std::unique_ptr<QDialog> dialog;
        if (window == "corn silage") {
            auto* feed = new CFeedParam(*farm);
            feed->InitDialog();
            dialog.reset(feed);
        } else {
            auto* compost = new CCompstWndrw(*farm);
            dialog.reset(compost);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* field = dialog->findChild<QLineEdit*>(control);
        QVERIFY(field != nullptr);
        {
            MessageLog log;
            EnterInto(field, typed);
            OkButtonOf(dialog.get())->click();
            QCOMPARE(log.messages(), QStringList{message});
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), field);
        QCOMPARE(value.valueIn(*farm), loaded);
        {
            MessageLog log;
            EnterInto(field, within);
            OkButtonOf(dialog.get())->click();
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.messages().join('\n')));
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(value.valueIn(*farm), within.toDouble());
    }

    // A value a sheet's page refused stays refused: each later tab change
    // and OK refuses it again with its message, the page staying, and the
    // farm never gets it.
    void refusedAgainAtEachPageChange_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::newRow("exported manure") << "manure sheet" << controls::import_export::kExported << "150";
        QTest::newRow("solids removed") << "manure sheet" << controls::first_system::kSolidsRemoved << "101";
        QTest::newRow("barn methane capture")
            << "dairy herd sheet" << controls::facilities::kMethaneCapture << "-1";
        QTest::newRow("beef first lactation")
            << "beef herd sheet" << controls::herd::kFirstLactation << "101";
    }
    void refusedAgainAtEachPageChange() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        const std::vector<WindowKind> kinds = Kinds();
        const auto kind =
            std::find_if(kinds.begin(), kinds.end(), [&](const WindowKind& k) { return k.name == window; });
        QVERIFY(kind != kinds.end());
        auto open = Open(*kind, 1);
        QLineEdit* field = nullptr;
        int fieldPage = 0;
        for (int page = 0; page < open->pages && field == nullptr; ++page) {
            field = open->show(page)->findChild<QLineEdit*>(control);
            fieldPage = page;
        }
        QVERIFY(field != nullptr && open->pages > 1);
        const int other = fieldPage == 0 ? 1 : 0;
        const QString label = FieldLabel(field);
        const std::vector<double> before = Values(*open->farm);
        open->dialog->setResult(QDialog::Rejected);
        field->setText(typed);
        for (int attempt = 0; attempt < 3; ++attempt) {
            MessageLog log;
            if (attempt < 2) {
                QVERIFY(open->show(other) == nullptr);
            } else {
                OkButtonOf(open->dialog.get())->click();
                QVERIFY(open->dialog->result() != QDialog::Accepted);
            }
            QCOMPARE(log.messages().size(), 1);
            QVERIFY2(log.messages().front().startsWith(label + ": Enter "),
                     qPrintable(log.messages().front()));
            QCOMPARE(field->text(), typed);
        }
        open->store();
        const std::vector<double> after = Values(*open->farm);
        for (std::size_t i = 0; i < before.size(); ++i)
            QVERIFY2(!Differ(before[i], after[i]), ReadFields()[i].member.c_str());
    }
};

QTEST_MAIN(FarmRangesTest)
#include "farm_ranges_test.moc"
