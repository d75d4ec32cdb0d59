// The month calendar: months of the model year by name and length, and the
// calving-month control of the beef herd page.
//
// Month 0 is the first month of the model year: January, or July when the
// weather file in use is from the southern hemisphere, whose model year runs
// from July to June. Years have no leap day: the twelve months add up to 365
// days. Months are numbered 0 to 11, days of the year 1 to 365.
//
// Called by: the beef herd page (calving month). Calls: SouthernHemisphere.
#pragma once

#include <QWidget>
#include <string>

class QLineEdit;
class QScrollBar;

class JulianDate {
public:
    // Longest month name [characters, terminating zero included].
    static constexpr int kMonthNameLength = 10;

    // Tables of the hemisphere SouthernHemisphere names now; they stay as
    // built when another weather file is read later.
    JulianDate();
    // Tables of the given hemisphere.
    explicit JulianDate(bool southern);

    // The month's length [days]; 0 for a month outside 0 to 11.
    int DaysInMonth(int month) const;
    // The month of a day of the year; -1 for a day outside 1 to 365.
    int MonthOfDay(int day) const;
    // The day within its month (1 to 31); -1 for a day outside 1 to 365.
    int DayOfMonth(int day) const;
    // dayOfMonth plus the lengths of the months before `month`; 0 for a month
    // outside 0 to 11 or a dayOfMonth beyond the month's length.
    int DayOfYear(int month, int dayOfMonth) const;
    // Copies the month's name into `buffer` (at least kMonthNameLength
    // characters) and returns it; an empty string for a month outside 0 to 11.
    char* MonthName(int month, char* buffer) const;
    std::string MonthName(int month) const;

private:
    void BuildTables(bool southern);

    int m_daysInMonth[12] = {};
    char m_monthName[12][kMonthNameLength] = {};
};

// The calving-month control: a read-only field that shows the calving month
// (1 to 12) by name as "  %-10s", and a vertical scroll bar beside it whose
// up arrow adds a month (after 12 comes 1) and whose down arrow takes one
// away (before 1 comes 12). Other scroll actions leave the month unchanged.
// The names follow the model year (JulianDate built with the control): on a
// southern weather file month 1 is shown as July.
class CCalvingMonth : public QWidget {
    Q_OBJECT

public:
    explicit CCalvingMonth(QWidget* parent = nullptr);

    // The calving month, 1 to 12. A stored value outside that range is kept
    // and shown with an empty name until the user steps it.
    int Month() const { return m_month; }
    void SetMonth(int month);

    void StepUp();
    void StepDown();

    QLineEdit* Field() const { return m_field; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }

    // The field's text for a month: "  %-10s" of its name.
    static QString MonthText(const JulianDate& calendar, int month);

signals:
    void monthChanged(int month);

private:
    void OnScrollAction(int action);
    void ShowMonth();

    JulianDate m_calendar;
    int m_month = 1;
    QLineEdit* m_field = nullptr;
    QScrollBar* m_scrollBar = nullptr;
};
