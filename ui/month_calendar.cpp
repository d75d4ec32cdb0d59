// The month calendar and the calving-month control.
// Called by: the beef herd page. Calls: MonthOfModelYear, SouthernHemisphere,
// QLineEdit, QScrollBar.
#include "ui/month_calendar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <cstdio>
#include <cstring>

#include "farmdata/model_calendar.h"
#include "farmdata/weather_file.h"

namespace {

// The upper bound of the day-of-year checks in MonthOfDay and DayOfMonth.
constexpr int kDaysInYear = kDaysPerYear;

bool ValidMonth(int month) {
    return month >= 0 && month < 12;
}

}  // namespace

JulianDate::JulianDate() : JulianDate(SouthernHemisphere != 0) {}

JulianDate::JulianDate(bool southern) {
    BuildTables(southern);
}

void JulianDate::BuildTables(bool southern) {
    for (int month = 0; month < 12; ++month) {
        // MonthOfModelYear takes months from 1, the tables from 0; "%.*s" reads only the name's
        // size, and snprintf cuts it to kMonthNameLength - 1 characters and always ends it with a
        // zero.
        const ModelMonth entry = MonthOfModelYear(month + 1, southern);
        m_daysInMonth[month] = entry.Days;
        std::snprintf(m_monthName[month], kMonthNameLength, "%.*s", static_cast<int>(entry.Name.size()),
                      entry.Name.data());
    }
}

int JulianDate::DaysInMonth(int month) const {
    return ValidMonth(month) ? m_daysInMonth[month] : 0;
}

int JulianDate::MonthOfDay(int day) const {
    if (day < 1 || day > kDaysInYear) return -1;
    int sum = 0;
    for (int month = 0; month < 12; ++month) {
        sum += m_daysInMonth[month];
        // The first month whose running total reaches the day holds it: with months of 31 and 28
        // days first, day 32 gives 31 after month 0, then 59 after month 1, so 1.
        if (sum >= day) return month;
    }
    return -1;
}

int JulianDate::DayOfMonth(int day) const {
    if (day < 1 || day > kDaysInYear) return -1;
    int before = 0;
    for (int month = 0; month < 12; ++month) {
        // Same walk as MonthOfDay, keeping the days before: day 32 with months of 31 and 28 gives
        // 32 - 31 = 1.
        if (before + m_daysInMonth[month] >= day) return day - before;
        before += m_daysInMonth[month];
    }
    return -1;
}

int JulianDate::DayOfYear(int month, int dayOfMonth) const {
    if (!ValidMonth(month) || dayOfMonth > m_daysInMonth[month]) return 0;
    int day = dayOfMonth;
    // Month 1, day 1 with a 31-day month 0 gives 1 + 31 = 32.
    for (int before = 0; before < month; ++before) day += m_daysInMonth[before];
    return day;
}

char* JulianDate::MonthName(int month, char* buffer) const {
    if (ValidMonth(month)) {
        // The whole fixed-size entry is copied, so its terminating zero comes with it.
        std::memcpy(buffer, m_monthName[month], kMonthNameLength);
    } else {
        buffer[0] = '\0';
    }
    return buffer;
}

std::string JulianDate::MonthName(int month) const {
    char buffer[kMonthNameLength];
    // The pointer into the local buffer becomes a std::string before the buffer ends.
    return MonthName(month, buffer);
}

CCalvingMonth::CCalvingMonth(QWidget* parent) : QWidget(parent) {
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("ctl1025"));
    m_field->setReadOnly(true);
    // A scroll bar used only for its arrows: its position stays in the middle
    // so that both arrows always step.
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("ctl1026"));
    m_scrollBar->setRange(0, 2);
    m_scrollBar->setPageStep(1);
    m_scrollBar->setValue(1);
    m_scrollBar->setFixedHeight(m_field->sizeHint().height());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_scrollBar);
    // After each arrow step, OnScrollAction puts the slider back in the middle.
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CCalvingMonth::OnScrollAction);
    ShowMonth();
}

QString CCalvingMonth::MonthText(const JulianDate& calendar, int month) {
    char name[JulianDate::kMonthNameLength];
    char text[32];
    // The control counts months from 1 and the calendar from 0; a month outside 1 to 12 gets an
    // empty name, so the field shows only blanks.
    std::snprintf(text, sizeof text, "  %-10s", calendar.MonthName(month - 1, name));
    return QString::fromLatin1(text);
}

void CCalvingMonth::SetMonth(int month) {
    // Unlike StepUp and StepDown, this emits no monthChanged.
    m_month = month;
    ShowMonth();
}

void CCalvingMonth::StepUp() {
    // 12 wraps to 1, and so does a stored value outside 1 to 12, such as 0 or 13.
    m_month = (m_month >= 12 || m_month < 1) ? 1 : m_month + 1;
    ShowMonth();
    emit monthChanged(m_month);
}

void CCalvingMonth::StepDown() {
    // 1 wraps to 12, and so does a stored value outside 1 to 12.
    m_month = (m_month <= 1 || m_month > 12) ? 12 : m_month - 1;
    ShowMonth();
    emit monthChanged(m_month);
}

void CCalvingMonth::OnScrollAction(int action) {
    // The top arrow of a vertical bar is the "subtract" step.
    if (action == QAbstractSlider::SliderSingleStepSub) {
        StepUp();
    } else if (action == QAbstractSlider::SliderSingleStepAdd) {
        StepDown();
    }
    // The slider goes back to the middle, so that both arrows can step again.
    m_scrollBar->setSliderPosition(1);
}

void CCalvingMonth::ShowMonth() {
    m_field->setText(MonthText(m_calendar, m_month));
}
