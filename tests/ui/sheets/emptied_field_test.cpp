// A number field the user empties is refused, never stored as 0: clicking OK
// takes the focus from the field before OK checks it, and the field keeps
// its empty text when it loses the focus, so OK refuses it just as Enter
// does. On a property sheet and on stand-alone dialogs, in metric and
// English units.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "support/control_names.h"
#include "support/ui_support.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"

using namespace ui_testing;
using namespace ui_testing::controls;

namespace {

// A dairy farm with a value in every field the cases empty.
FarmRecord DairyFarm(int units) {
    FarmRecord farm{};
    farm.FarmType = 2;
    farm.UnitSystem = static_cast<std::int8_t>(units);
    farm.Cows = 100;
    farm.OlderHeifers = 40;
    farm.YoungHeifers = 38;
    farm.Breed = 2;
    farm.TargetMilk = 95.0f;
    farm.FirstLactationPercent = 35.0f;
    farm.ProducedFeedKind = 3;
    for (int feed = 2; feed <= 8; ++feed) farm.FeedAmounts(feed) = 44.0f;
    for (int feed = 1; feed <= 7; ++feed)
        for (int property = 1; property <= 12; ++property) farm.FeedProperties(feed, property) = 1.5f;
    for (int breed = 1; breed <= 9; ++breed) farm.DairyBreedTable(DairyBreedRow::MatureWeight, breed) = 650.0f;
    return farm;
}

// A window that edits the farm, the field emptied in it and its OK button.
struct Window {
    std::unique_ptr<QDialog> dialog;
    QLineEdit* field = nullptr;
    QPushButton* ok = nullptr;
    bool enterPressesOk = true;  // else Enter moves on to the next field
};

QLineEdit* Field(QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QString::fromLatin1(name));
}

template <typename Sheet>
Window SheetWindow(FarmRecord& farm, int page, const char* name) {
    auto sheet = std::make_unique<Sheet>(farm);
    sheet->SetActivePage(page);
    Window window;
    window.field = Field(sheet->GetPage(page), name);
    window.ok = sheet->OkButton();
    window.dialog = std::move(sheet);
    return window;
}

template <typename Dialog>
Window DialogWindow(FarmRecord& farm, const char* name, bool enterPressesOk) {
    auto dialog = std::make_unique<Dialog>(farm);
    Window window;
    window.field = Field(dialog.get(), name);
    window.ok = dialog->m_okButton;
    window.enterPressesOk = enterPressesOk;
    window.dialog = std::move(dialog);
    return window;
}

struct Case {
    const char* name;
    std::function<Window(FarmRecord&)> open;
    const char* message;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"herd sheet, older heifers",
         [](FarmRecord& farm) { return SheetWindow<CHerdSheet>(farm, 0, herd::kOlderHeifers); },
         "Older heifers: Enter an integer."},
        {"feed sheet, high quality hay",
         [](FarmRecord& farm) { return SheetWindow<CPstSheet>(farm, 0, feeds::kHighQualityHay); },
         "High quality hay: Enter a number."},
        {"animal dialog, body weight",
         [](FarmRecord& farm) { return DialogWindow<CDairyChar>(farm, animal::kBodyWeight, true); },
         "Mature cow body weight: Enter a number."},
        // No default button: Enter moves on to the next field.
        {"produced feed dialog, net energy",
         [](FarmRecord& farm) { return DialogWindow<CFeedParam>(farm, produced_feed::kNetEnergy, false); },
         "Net energy of lactation: Enter a number."},
    };
    return cases;
}

}  // namespace

class EmptiedFieldTest : public QObject {
    Q_OBJECT

private slots:
    void refusedOnOk_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("units");
        for (int index = 0; index < static_cast<int>(Cases().size()); ++index)
            for (int units : {1, 2})
                QTest::newRow(QStringLiteral("%1, %2")
                                  .arg(QLatin1String(Cases()[index].name),
                                       units == 1 ? QStringLiteral("metric") : QStringLiteral("English"))
                                  .toLatin1())
                    << index << units;
    }
    void refusedOnOk() {
        QFETCH(int, index);
        QFETCH(int, units);
        const Case& test = Cases()[index];
        const QString message = QLatin1String(test.message);
        MessageLog log;
        FarmRecord farm = DairyFarm(units);
        const QByteArray before = RecordBytes(farm);
        Window window = test.open(farm);
        QVERIFY(window.field != nullptr && window.ok != nullptr);
        window.dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(window.dialog.get()));
        QVERIFY(!window.field->text().trimmed().isEmpty());

        // The user selects the number and deletes it.
        window.field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window.field);
        QTest::keyClick(window.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.field, Qt::Key_Backspace);
        QCOMPARE(window.field->text(), QString());

        // Enter: OK refuses the empty field, or the focus moves on and the
        // field stays empty.
        QTest::keyClick(window.field, Qt::Key_Return);
        const QStringList afterEnter = window.enterPressesOk ? QStringList{message} : QStringList{};
        QCOMPARE(log.messages(), afterEnter);
        QCOMPARE(window.field->text(), QString());
        QVERIFY(window.dialog->isVisible());

        // Clicking OK, which takes the focus from the field first, refuses
        // it the same way: the message, the focus back in the field,
        // nothing stored and the window still open.
        window.field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window.field);
        QTest::mouseClick(window.ok, Qt::LeftButton);
        QCOMPARE(log.messages(), afterEnter + QStringList{message});
        QCOMPARE(window.field->text(), QString());
        QVERIFY(window.dialog->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), window.field);
        QVERIFY2(RecordBytes(farm) == before, qPrintable(ByteDifferences(RecordBytes(farm), before)));
        window.dialog->reject();
    }
};

QTEST_MAIN(EmptiedFieldTest)
#include "emptied_field_test.moc"
