// The month calendar: day and month conversions of the northern and southern
// model years, month names, the hemisphere fixed at construction, and the
// calving-month control's stepping.
#include "ui/month_calendar.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include "farmdata/weather_file.h"

class MonthCalendarTest : public QObject {
    Q_OBJECT

private slots:
    // Resetting the global before each test makes every default-built calendar and control start
    // northern, since they read it when constructed.
    void init() { SouthernHemisphere = 0; }
    // Resetting again after each test stops the southern setting in calvingMonthText from carrying
    // into later tests.
    void cleanup() { SouthernHemisphere = 0; }

    // The southern year starts in July, so day 184 is 31 December: 31 + 31 + 30 + 31 + 30 + 31 =
    // 184. Day 185 is then 1 January, and 185 + 31 + 28 − 1 = 243 is 28 February. Days outside 1
    // to 365 give -1 for both month and day of month, and -1 gives an empty name.
    void dayConversions_data() {
        QTest::addColumn<bool>("southern");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("dayOfMonth");
        QTest::addColumn<QString>("name");
        QTest::newRow("north first day") << false << 1 << 0 << 1 << "January";
        QTest::newRow("north last of February") << false << 59 << 1 << 28 << "February";
        QTest::newRow("north first of March") << false << 60 << 2 << 1 << "March";
        QTest::newRow("north last of June") << false << 181 << 5 << 30 << "June";
        QTest::newRow("north last day") << false << 365 << 11 << 31 << "December";
        QTest::newRow("south first day") << true << 1 << 0 << 1 << "July";
        QTest::newRow("south last of December") << true << 184 << 5 << 31 << "December";
        QTest::newRow("south first of January") << true << 185 << 6 << 1 << "January";
        QTest::newRow("south last of February") << true << 243 << 7 << 28 << "February";
        QTest::newRow("south last day") << true << 365 << 11 << 30 << "June";
        QTest::newRow("north day 0") << false << 0 << -1 << -1 << "";
        QTest::newRow("north day 366") << false << 366 << -1 << -1 << "";
        QTest::newRow("south day 366") << true << 366 << -1 << -1 << "";
    }
    // Each day of the year maps to its month and day and back again.
    void dayConversions() {
        QFETCH(bool, southern);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, dayOfMonth);
        QFETCH(QString, name);
        const JulianDate calendar(southern);
        QCOMPARE(calendar.MonthOfDay(day), month);
        QCOMPARE(calendar.DayOfMonth(day), dayOfMonth);
        QCOMPARE(QString::fromStdString(calendar.MonthName(month)), name);
        // The reverse check is skipped for the out-of-range rows, because a month of -1 has no day
        // of year to map back to.
        if (month >= 0) QCOMPARE(calendar.DayOfYear(month, dayOfMonth), day);
    }

    // Both tables cover the 365 days once, month by month, and every name
    // fits its buffer.
    void wholeYear() {
        for (const bool southern : {false, true}) {
            const JulianDate calendar(southern);
            int total = 0;
            for (int month = 0; month < 12; ++month) {
                total += calendar.DaysInMonth(month);
                // The nine-character limit checked below fits "September", the longest name.
                char buffer[JulianDate::kMonthNameLength];
                // The buffer overload hands back the same pointer it was given.
                QVERIFY(calendar.MonthName(month, buffer) == buffer);
                QVERIFY(std::strlen(buffer) > 0 && std::strlen(buffer) <= 9);
            }
            QCOMPARE(total, 365);
            for (int day = 1; day <= 365; ++day) {
                // Months here are zero-based, as MonthOfDay returns them, so this round trip needs
                // no offset.
                QCOMPARE(calendar.DayOfYear(calendar.MonthOfDay(day), calendar.DayOfMonth(day)), day);
            }
        }
    }

    void outsideTheTables() {
        const JulianDate calendar(false);
        QCOMPARE(calendar.DaysInMonth(-1), 0);
        QCOMPARE(calendar.DaysInMonth(12), 0);
        QCOMPARE(calendar.DayOfYear(1, 29), 0);  // February has 28 days
        QCOMPARE(calendar.DayOfYear(11, 31), 365);
        QCOMPARE(calendar.DayOfYear(12, 1), 0);
        QCOMPARE(calendar.DayOfYear(-1, 1), 0);
        QCOMPARE(calendar.DayOfYear(2, 0), 59);  // a day below 1 is not refused
        char buffer[JulianDate::kMonthNameLength] = "x";
        // An out-of-range month still returns the buffer, but empties it, overwriting the "x".
        QCOMPARE(calendar.MonthName(12, buffer), buffer);
        QCOMPARE(buffer[0], '\0');
        QVERIFY(calendar.MonthName(-1).empty());
        QCOMPARE(JulianDate(true).DayOfYear(7, 29), 0);  // southern month 7 is February
    }

    // The tables follow the hemisphere of the weather file last read when the
    // calendar is built, and keep it afterwards.
    void hemisphereAtConstruction() {
        // The global is read at construction, so each calendar is built right after setting it.
        SouthernHemisphere = 0;
        const JulianDate before;
        SouthernHemisphere = 1;
        const JulianDate after;
        QCOMPARE(QString::fromStdString(before.MonthName(0)), QStringLiteral("January"));
        QCOMPARE(QString::fromStdString(after.MonthName(0)), QStringLiteral("July"));
        QCOMPARE(before.DaysInMonth(1), 28);
        // In the southern table month 1 is August, which has 31 days.
        QCOMPARE(after.DaysInMonth(1), 31);
    }

    void calvingMonthText() {
        CCalvingMonth control;
        control.SetMonth(3);
        // The field shows two spaces, then the name padded to twelve characters in all. The
        // control's months are one-based, so 3 is March, while JulianDate's are zero-based.
        QCOMPARE(control.Field()->text(), QStringLiteral("  March     "));
        QVERIFY(control.Field()->isReadOnly());
        QCOMPARE(control.Month(), 3);
        control.SetMonth(0);
        // Month 0 means unset and shows twelve blanks.
        QCOMPARE(control.Field()->text(), QStringLiteral("            "));
        QCOMPARE(control.Month(), 0);

        // This is set before the second control is built, so only that control uses the southern
        // names. Its month 1 is July.
        SouthernHemisphere = 1;
        CCalvingMonth southern;
        southern.SetMonth(1);
        QCOMPARE(southern.Field()->text(), QStringLiteral("  July      "));
    }

    void calvingMonthSteps_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("end");
        const int up = QAbstractSlider::SliderSingleStepSub;  // the top arrow
        // The arrows run opposite to the slider's value: the sub action raises the month and the
        // add action lowers it.
        const int down = QAbstractSlider::SliderSingleStepAdd;
        QTest::newRow("up") << 5 << up << 6;
        QTest::newRow("December up") << 12 << up << 1;
        QTest::newRow("down") << 5 << down << 4;
        QTest::newRow("January down") << 1 << down << 12;
        // Page and jump actions leave the month alone, so they emit no signal.
        QTest::newRow("page up changes nothing") << 5 << int(QAbstractSlider::SliderPageStepSub) << 5;
        QTest::newRow("to the end changes nothing") << 5 << int(QAbstractSlider::SliderToMaximum) << 5;
        // From the unset month, up goes to January and down wraps to December.
        QTest::newRow("unset month up") << 0 << up << 1;
        QTest::newRow("unset month down") << 0 << down << 12;
    }
    // The arrows step the month round the year, any number of times.
    void calvingMonthSteps() {
        QFETCH(int, start);
        QFETCH(int, action);
        QFETCH(int, end);
        CCalvingMonth control;
        control.SetMonth(start);
        QSignalSpy changed(&control, &CCalvingMonth::monthChanged);
        control.ScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        QCOMPARE(control.Month(), end);
        // The expected text comes from the static helper with a northern calendar, matching the
        // hemisphere that init set.
        QCOMPARE(control.Field()->text(), CCalvingMonth::MonthText(JulianDate(false), end));
        // monthChanged fires only when the month really changes, so ignored actions add nothing to
        // the count.
        QCOMPARE(changed.count(), end == start ? 0 : 1);
        // The bar stays centred, so the same arrow steps again.
        control.ScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        control.ScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        // Two more steps make three signals in all.
        QCOMPARE(changed.count(), end == start ? 0 : 3);
    }

    // The arrows of the bar as the user clicks them.
    void calvingMonthArrowClicks() {
        CCalvingMonth control;
        // The control is sized and shown so the bar gets real geometry and mouse clicks reach its
        // arrows.
        control.resize(160, control.sizeHint().height());
        control.show();
        control.SetMonth(12);
        QScrollBar* bar = control.ScrollBar();
        // A click two pixels from the top lands on the top arrow, so December wraps to January.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
        QCOMPARE(control.Month(), 1);
        // Two clicks near the bottom arrow step 1 back to 12, then to 11.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
        QCOMPARE(control.Month(), 11);
        QCOMPARE(control.Field()->text(), QStringLiteral("  November  "));
    }
};

// QTEST_MAIN builds the application object that the widget tests need before running each slot.
QTEST_MAIN(MonthCalendarTest)
#include "month_calendar_test.moc"
