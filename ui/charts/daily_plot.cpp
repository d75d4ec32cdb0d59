// CChartView: the daily emission plot on screen, on paper and in preview.
#include "ui/charts/daily_plot.h"

#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "ui/printing/print_seam.h"

namespace {

// The nice-number table of axis steps; above its last entry the 1-2-5
// progression goes on (AxisStep).
constexpr int kNiceNumbers[] = {
    1,     2,     5,     10,    15,    20,    25,     30,     40,     50,      75,      100,    200,   300,
    400,   500,   750,   1000,  1500,  2000,  2500,   3000,   4000,   5000,    7500,    10000,  12000, 14000,
    15000, 16000, 18000, 20000, 25000, 50000, 100000, 200000, 500000, 1000000, 2000000, 5000000};

// The line colours; one series is drawn, in the first.
const QColor kLineColours[12] = {QColor(255, 0, 0),   QColor(0, 255, 0),     QColor(0, 0, 255),
                                 QColor(255, 255, 0), QColor(255, 0, 255),   QColor(0, 255, 255),
                                 QColor(0, 0, 0),     QColor(128, 128, 128), QColor(128, 128, 0),
                                 QColor(128, 0, 128), QColor(0, 128, 128),   QColor(0, 0, 0)};

// Days between two x labels, and the text widths of the layout.
constexpr int kDaysPerCell = 28;
constexpr int kScreenCellWidth = 56;
// The least cell on screen [half widths of "0"]: the widest x label, "364",
// and half a digit between it and the next.
constexpr int kLeastScreenCellHalfChars = 7;
// The room right of the last tick on screen [widths of "0"]: half of its
// label, "364".
constexpr int kLastLabelChars = 2;
// The title lines the layout holds above the plot: the file's and the
// series'.
constexpr int kTitleLines = 2;
constexpr int kPrintCharsPerDay = 5;
constexpr int kScreenCharsPerDay = 9;
constexpr int kLinePenWidth = 2;
// The screen resolution the line's width is given for [dots per inch].
constexpr double kScreenDpi = 96.0;
// How far from the origin a point may lie [device units].
constexpr std::int64_t kFarthestY = 1 << 22;

// Text placed as a device context places it: `y` is the top of the text, `x`
// its left edge, right edge or centre. TextRect is the rectangle it covers.
enum class Align { Left, Right, Centre };

QRect TextRect(const QFontMetrics& metrics, int x, int y, const QString& text, Align align) {
    const int width = metrics.horizontalAdvance(text);
    int left = x;
    if (align == Align::Right) left = x - width;
    if (align == Align::Centre) left = x - width / 2;
    return QRect(left, y, width, metrics.height());
}

void TextOut(QPainter& painter, int x, int y, const QString& text, Align align) {
    const QFontMetrics metrics(painter.font(), painter.device());
    const QRect rect = TextRect(metrics, x, y, text, align);
    painter.drawText(rect.left(), y + metrics.ascent(), text);
}

// The title font: bold, face "Ariel", the height of the plot's "0".
QFont TitleFont(const QPaintDevice* device, int chH) {
    QFont font(QStringLiteral("Ariel"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(std::max(1, chH));
    // A font's line height exceeds its pixel size: scale to a line of chH.
    const int height = QFontMetrics(font, device).height();
    if (height > chH) font.setPixelSize(std::max(1, chH * chH / height));
    return font;
}

// MulDiv: a x b / c rounded half away from zero, in 64 bits.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t n = a * b;
    const std::int64_t q = (n < 0 ? -n : n) * 2 + c;
    const std::int64_t r = q / (2 * c);
    return n < 0 ? -r : r;
}

}  // namespace

std::int64_t AxisStep(std::int64_t max, std::int64_t min, int divisions) {
    const std::int64_t raw = (max - min + divisions - 1) / divisions;
    for (const int nice : kNiceNumbers)
        if (nice >= raw) return nice;
    // Beyond the table: 1, 2 and 5 times the next powers of ten.
    for (std::int64_t decade = 10000000;; decade *= 10)
        for (const std::int64_t factor : {1, 2, 5})
            if (factor * decade >= raw) return factor * decade;
}

int AxisLabelDecimals(std::int64_t step, std::int64_t max) {
    if (max <= 0 || step % 100 == 0) return 0;
    return step % 10 == 0 ? 1 : 2;
}

QString AxisLabel(std::int64_t value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%6.*f", decimals, static_cast<double>(value) / 100.0);
    return QString::fromLatin1(text);
}

QRect SetPrintArea(const QRect& page, bool printing) {
    const int w = page.width();
    const int h = page.height();
    const int side = printing ? w / 8 : w / 20;
    const int topBottom = h / 8;
    const int width = w - 2 * side;
    int height = h - 2 * topBottom;
    if (printing) height = std::min(height, width / 2);
    return QRect(page.left() + side, page.top() + topBottom, width, height);
}

int PlotLineWidth(const QPaintDevice* device, bool printing) {
    if (!printing || device == nullptr) return kLinePenWidth;
    return std::max(kLinePenWidth,
                    static_cast<int>(std::lround(kLinePenWidth * device->logicalDpiX() / kScreenDpi)));
}

PlotLayout LayoutPlot(const QRect& area, int chW, int chH, bool printing, int extraTitleLines) {
    PlotLayout layout;
    layout.area = area;
    layout.chW = chW;
    layout.chH = chH;
    const int extra = std::max(0, extraTitleLines);
    const int perDay = printing ? kPrintCharsPerDay : kScreenCharsPerDay;
    layout.extent = QSize(std::max(chW * (perDay * kPlotDays + 10), area.width()),
                          std::max(chH * (kPlotDivisions + 3 + extra), area.height()));
    if (printing) {
        layout.cellWidth = (layout.extent.width() - 10 * chW) / kPlotDays;
    } else {
        // The axis takes what the area leaves beside the y labels and the
        // last x label, up to its full length: on a narrow screen the x
        // labels stand closer, at their own size, rather than the whole
        // plot being scaled down.
        const int room = (area.width() - 15 * chW / 2 - kLastLabelChars * chW) / kPlotCells;
        layout.cellWidth = std::clamp(room, kLeastScreenCellHalfChars * chW / 2, kScreenCellWidth);
    }
    // Each title line beyond the two the layout holds lowers the plot by a
    // line; the axis keeps its foot.
    layout.cellHeight = (layout.extent.height() - (3 + extra) * chH) / kPlotDivisions;
    layout.origin = QPoint(area.left() + 15 * chW / 2,
                           area.top() + kPlotDivisions * layout.cellHeight + 3 * chH / 2 + extra * chH);
    return layout;
}

int DayX(const PlotLayout& layout, int day) {
    // The whole axis spans 365 days, so day 365 falls on the last tick.
    const std::int64_t axis = static_cast<std::int64_t>(kPlotCells) * layout.cellWidth;
    return layout.origin.x() + static_cast<int>(MulDiv(day, axis, kPlotDays));
}

int ValueY(const PlotLayout& layout, double value, std::int64_t min, std::int64_t step) {
    const double rise = (value - static_cast<double>(min)) * layout.cellHeight / static_cast<double>(step);
    const double kept = std::clamp(rise, static_cast<double>(-kFarthestY), static_cast<double>(kFarthestY));
    return layout.origin.y() - static_cast<int>(std::lround(kept));
}

namespace {

// One text of the plot: where TextOut places it, and in which font.
struct PlacedText {
    QString text;
    int x = 0;
    int y = 0;
    Align align = Align::Left;
    bool title = false;
};

// The fonts of a drawing on a device: the painter's for the labels, the
// title font for the titles.
struct PlotFonts {
    PlotFonts(const QFont& font, const QPaintDevice* device)
        : text(font, device),
          chW(std::max(1, text.horizontalAdvance(QLatin1Char('0')))),
          chH(std::max(1, text.height())),
          titleFont(TitleFont(device, chH)),
          title(titleFont, device) {}
    QFontMetrics text;
    int chW;
    int chH;
    QFont titleFont;
    QFontMetrics title;
};

// Everything a drawing places on `page`: the layout, the axis step and the
// texts.
struct PlotPlan {
    PlotLayout layout;
    std::int64_t min = 0;
    std::int64_t step = 1;
    std::vector<PlacedText> texts;
};

// Where a title line of width `w` is drawn centred: at x = origin x + (W -
// w) / 2, a tenth of its width further right when `shifted`.
int TitleX(const QPoint& origin, int W, int w, bool shifted) {
    return origin.x() + (W - w) / 2 + (shifted ? w / 10 : 0);
}

// A title in lines that each lie on `page` where TitleX draws them: a title
// that fits is one line, as it is; else words are added to a line while it
// fits, and a word too long for any line stands alone.
QStringList TitleLines(const QString& text, const QFontMetrics& metrics, const QRect& page,
                       const QPoint& origin, int W, bool shifted) {
    auto fits = [&](const QString& line) {
        const int w = metrics.horizontalAdvance(line);
        const int left = TitleX(origin, W, w, shifted) - w / 2;
        return left >= page.left() && left + w <= page.right() + 1;
    };
    if (fits(text)) return {text};
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || fits(longer)) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines;
}

PlotPlan PlanPlot(const QRect& page, bool printing, const PlotContent& content, const PlotFonts& fonts) {
    PlotPlan plan;
    const int chH = fonts.chH;
    const QRect area = SetPrintArea(page, printing);
    // The titles, each in as many lines as the page's width needs (their
    // place across does not hang on the lines above the plot).
    const QPoint titleOrigin = LayoutPlot(area, fonts.chW, chH, printing).origin;
    const QStringList fileTitle =
        TitleLines(content.fileTitle, fonts.title, page, titleOrigin, area.width(), true);
    const QStringList seriesTitle =
        TitleLines(content.seriesTitle, fonts.title, page, titleOrigin, area.width(), true);
    plan.layout = LayoutPlot(area, fonts.chW, chH, printing,
                             static_cast<int>(fileTitle.size() + seriesTitle.size()) - kTitleLines);
    const PlotLayout& layout = plan.layout;
    const QPoint origin = layout.origin;
    const int points = std::clamp(content.pointCount, 0, kPlotDays);

    // Range and step: five steps reach the largest value, fractions of a
    // hundredth included (0.35 takes a step of 1).
    double largest = std::numeric_limits<int>::min();
    for (int i = 0; i < points; ++i) largest = std::max(largest, content.data[i]);
    const std::int64_t max = points == 0 ? 0 : static_cast<std::int64_t>(std::ceil(largest));
    plan.step = AxisStep(max, plan.min, kPlotDivisions);

    // Y labels in kilograms (or pounds) per day, with the decimals the
    // step needs.
    const int yTick = std::max(2, layout.cellWidth / 30);
    const int decimals = AxisLabelDecimals(plan.step, max);
    for (int i = 0; i <= kPlotDivisions; ++i)
        plan.texts.push_back({AxisLabel(plan.min + i * plan.step, decimals), origin.x() - 2 * yTick,
                              origin.y() - i * layout.cellHeight - chH / 2, Align::Right, false});
    // X labels: the day at each tick.
    for (int i = 0; i <= kPlotCells; ++i)
        plan.texts.push_back({QString::number(i * kDaysPerCell), origin.x() + i * layout.cellWidth,
                              origin.y() + chH / 2, Align::Centre, false});

    // Titles, centred over the plot area's width: the file's, then the
    // series' below it, line by line, and the x axis' caption.
    const int W = area.width();
    const int E = layout.extent.height();
    auto title = [&](const QString& text, int y, bool shifted) {
        const int w = fonts.title.horizontalAdvance(text);
        plan.texts.push_back({text, TitleX(origin, W, w, shifted), y, Align::Centre, true});
    };
    const int h = fonts.title.height();
    int y = origin.y() - E;
    for (const QString& line : fileTitle) {
        title(line, y, true);
        y += h;
    }
    title(QStringLiteral("Day of Year"), origin.y() + 2 * h, false);
    for (const QString& line : seriesTitle) {
        title(line, y, true);
        y += h;
    }
    return plan;
}

// What the texts and the axes of a plan cover (the line of a positive series
// runs inside the axes).
QRect PlanBounds(const PlotPlan& plan, const PlotFonts& fonts) {
    const PlotLayout& layout = plan.layout;
    const int xTick = std::max(2, layout.cellHeight / 30);
    const int yTick = std::max(2, layout.cellWidth / 30);
    QRect bounds(QPoint(layout.origin.x() - yTick, layout.origin.y() - kPlotDivisions * layout.cellHeight),
                 QPoint(layout.origin.x() + kPlotCells * layout.cellWidth, layout.origin.y() + xTick + 1));
    for (const PlacedText& text : plan.texts) {
        const QFontMetrics& metrics = text.title ? fonts.title : fonts.text;
        bounds |= TextRect(metrics, text.x, text.y, text.text, text.align);
    }
    return bounds;
}

}  // namespace

PlotLayout DrawPlot(QPainter& painter, const QRect& page, bool printing, const PlotContent& content) {
    const PlotFonts fonts(painter.font(), painter.device());
    if (!content.problem.isEmpty() || content.data == nullptr) {
        // Nothing to plot: say why, in the middle of the plot area.
        const QRect area = SetPrintArea(page, printing);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, content.problem);
        PlotLayout layout = LayoutPlot(area, fonts.chW, fonts.chH, printing);
        layout.bounds = area;
        return layout;
    }
    const PlotPlan plan = PlanPlot(page, printing, content, fonts);
    PlotLayout layout = plan.layout;
    layout.bounds = PlanBounds(plan, fonts);
    const QPoint origin = layout.origin;

    // Axes and ticks.
    const int xTick = std::max(2, layout.cellHeight / 30);
    const int yTick = std::max(2, layout.cellWidth / 30);
    painter.drawLine(origin, QPoint(origin.x() + kPlotCells * layout.cellWidth, origin.y()));
    for (int i = 0; i <= kPlotCells; ++i) {
        const int x = origin.x() + i * layout.cellWidth;
        painter.drawLine(x, origin.y() - xTick, x, origin.y() + xTick + 1);
    }
    painter.drawLine(origin, QPoint(origin.x(), origin.y() - kPlotDivisions * layout.cellHeight));
    for (int i = 0; i <= kPlotDivisions; ++i) {
        const int y = origin.y() - i * layout.cellHeight;
        painter.drawLine(origin.x() - yTick, y, origin.x() + yTick + 1, y);
    }

    // Labels and titles.
    const QFont previousFont = painter.font();
    for (const PlacedText& text : plan.texts) {
        painter.setFont(text.title ? fonts.titleFont : previousFont);
        TextOut(painter, text.x, text.y, text.text, text.align);
    }
    painter.setFont(previousFont);

    // The line, day d at its share of the whole axis.
    const int points = std::clamp(content.pointCount, 0, kPlotDays);
    const QPen previousPen = painter.pen();
    painter.setPen(QPen(kLineColours[0], PlotLineWidth(painter.device(), printing), Qt::SolidLine));
    QPoint last;
    for (int d = 1; d <= points; ++d) {
        const QPoint point(DayX(layout, d), ValueY(layout, content.data[d - 1], plan.min, plan.step));
        if (d > 1) painter.drawLine(last, point);
        last = point;
    }
    painter.setPen(previousPen);
    return layout;
}

QSize PlotPageSize(const QFont& font, const QPaintDevice* device, bool printing, const PlotContent& content) {
    if (!content.problem.isEmpty() || content.data == nullptr) return QSize(1, 1);
    const PlotFonts fonts(font, device);
    // The texts' width follows the page's width only, their height the
    // page's height only; each grows more slowly than the page, so the
    // smallest page that holds them is found by halving.
    auto bounds = [&](int width, int height) {
        return PlanBounds(PlanPlot(QRect(0, 0, width, height), printing, content, fonts), fonts);
    };
    auto smallest = [](auto fits) {
        int low = 1;
        int high = 1 << 20;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (fits(middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    };
    const int width = smallest([&](int w) {
        const QRect b = bounds(w, 1000);
        return b.left() >= 0 && b.right() < w;
    });
    const int height = smallest([&](int h) {
        const QRect b = bounds(width, h);
        return b.top() >= 0 && b.bottom() < h;
    });
    return QSize(width, height);
}

namespace {

// The room left free around a plot scaled down to `page` [page units].
int ScaledPlotGap(const QSize& page) {
    return std::max(2, std::min(page.width(), page.height()) / 100);
}

// The scale of the whole plot on `page`: 1 where the page holds the plot's
// page of `needed` size; else what fits the plot's `bounds` (its margins
// left out) into the page, a small gap around them.
double WholePlotScale(const QSize& page, const QSize& needed, const QSize& bounds) {
    if (page.width() >= needed.width() && page.height() >= needed.height()) return 1.0;
    const int gap = ScaledPlotGap(page);
    const double across =
        static_cast<double>(std::max(1, page.width() - 2 * gap)) / std::max(1, bounds.width());
    const double down =
        static_cast<double>(std::max(1, page.height() - 2 * gap)) / std::max(1, bounds.height());
    return std::min({1.0, across, down});
}

}  // namespace

QSize PlotBoundsSize(const QFont& font, const QPaintDevice* device, bool printing,
                     const PlotContent& content) {
    const QSize needed = PlotPageSize(font, device, printing, content);
    if (!content.problem.isEmpty() || content.data == nullptr) return needed;
    const PlotFonts fonts(font, device);
    return PlanBounds(PlanPlot(QRect(QPoint(0, 0), needed), printing, content, fonts), fonts).size();
}

PlotLayout DrawWholePlot(QPainter& painter, const QRect& page, bool printing, const PlotContent& content,
                         double* scale, QTransform* transform) {
    const QSize needed = PlotPageSize(painter.font(), painter.device(), printing, content);
    const bool nothingToPlot = !content.problem.isEmpty() || content.data == nullptr;
    if (nothingToPlot || (page.width() >= needed.width() && page.height() >= needed.height())) {
        if (scale != nullptr) *scale = 1.0;
        if (transform != nullptr) *transform = QTransform();
        return DrawPlot(painter, page, printing, content);
    }
    // The scale that fits what the plot covers on a page of its own size
    // into the page. The plot is then laid out on the page's room at that
    // scale (never less than the plot needs), so that it fills the page the
    // other way too, and what it covers is scaled into the page, centred.
    const PlotFonts fonts(painter.font(), painter.device());
    const QRect least = PlanBounds(PlanPlot(QRect(QPoint(0, 0), needed), printing, content, fonts), fonts);
    const double fit = WholePlotScale(page.size(), needed, least.size());
    const int gap = ScaledPlotGap(page.size());
    const QRect whole(0, 0, std::max(needed.width(), static_cast<int>((page.width() - 2 * gap) / fit)),
                      std::max(needed.height(), static_cast<int>((page.height() - 2 * gap) / fit)));
    const QRectF covered = PlanBounds(PlanPlot(whole, printing, content, fonts), fonts);
    const double s = WholePlotScale(page.size(), needed, covered.size().toSize());
    if (scale != nullptr) *scale = s;
    const QPointF centre = QRectF(page).center();
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.scale(s, s);
    place.translate(-covered.center().x(), -covered.center().y());
    if (transform != nullptr) *transform = place;
    painter.save();
    painter.setTransform(place, true);
    const PlotLayout layout = DrawPlot(painter, whole, printing, content);
    painter.restore();
    return layout;
}

QRect PrintablePage(const QPrinter& printer) {
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    return QRect(0, 0, page.width(), page.height());
}

// ---- CChartView -------------------------------------------------------------------

CChartView::CChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chartView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

PlotContent CChartView::ChosenContent() const {
    return m_form != nullptr ? SeriesContent(m_form->ChosenSeries()) : PlotContent{};
}

PlotContent CChartView::SeriesContent(int series) const {
    PlotContent content;
    if (m_form == nullptr) return content;
    const CDailyEmissionSet& set = m_form->PlotData();
    content.problem = set.m_problem;
    if (series < 0 || series >= kChartSeriesCount) return content;
    content.data = set.m_values[series].data();
    content.seriesTitle = set.m_seriesTitles[series];
    content.fileTitle = QString::fromLocal8Bit(set.m_title).toUpper();
    return content;
}

void CChartView::SetPointCount() {
    m_seriesCount = 1;
    m_pointCount = kPlotDays;
    const PlotContent chosen = ChosenContent();
    m_data = chosen.data;
    m_kind = m_data != nullptr ? m_form->PlotData().m_kind[m_form->ChosenSeries()] : 0;
    m_seriesTitle = chosen.seriesTitle;
    m_fileTitle = chosen.fileTitle;
    if (m_form != nullptr) m_form->SetPlottedPoints(kPlotDays);
}

PlotContent CChartView::Content() const {
    PlotContent content;
    content.data = m_data;
    content.pointCount = m_pointCount;
    content.seriesTitle = m_seriesTitle;
    content.fileTitle = m_fileTitle;
    if (m_form != nullptr) content.problem = m_form->PlotData().m_problem;
    return content;
}

void CChartView::OnDraw(QPainter& painter, const QRect& page, bool printing) {
    SetPointCount();
    m_lastLayout = DrawWholePlot(painter, page, printing, Content(), &m_lastScale, &m_lastTransform);
}

QSize CChartView::sizeHint() const {
    // The whole plot unscaled, at least half as high as wide.
    const QSize whole = PlotPageSize(font(), this, false, ChosenContent());
    return QSize(whole.width(), std::max(whole.height(), whole.width() / 2)).expandedTo(minimumSize());
}

double CChartView::LeastPlotScale() const {
    const int chH = std::max(1, QFontMetrics(font(), this).height());
    return std::min(1.0, static_cast<double>(kLeastTextHeight) / chH);
}

double CChartView::TextHeightIn(const QSize& size) const {
    return TextHeight() * WholePlotScale(size, m_wholeSize, m_boundsSize);
}

int CChartView::TextHeight() const {
    return std::max(1, QFontMetrics(font(), this).height());
}

void CChartView::UpdateLeastSize() {
    // The chosen series' whole plot, its margins left out, at the least
    // scale: a window smaller than that scrolls rather than shrink the
    // plot's texts further.
    const PlotContent chosen = ChosenContent();
    m_wholeSize = PlotPageSize(font(), this, false, chosen);
    m_boundsSize = PlotBoundsSize(font(), this, false, chosen);
    const double scale = LeastPlotScale();
    const QSize least(static_cast<int>(std::ceil(m_boundsSize.width() * scale)),
                      static_cast<int>(std::ceil(m_boundsSize.height() * scale)));
    const int gap = ScaledPlotGap(least);
    m_leastSize = (least + QSize(2 * gap, 2 * gap)).boundedTo(m_wholeSize).expandedTo(QSize(1, 1));
    updateGeometry();
}

QSize CChartView::minimumSizeHint() const {
    return m_leastSize.isValid() ? m_leastSize : QSize(1, 1);
}

void CChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateLeastSize();
}

void CChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    OnDraw(painter, rect(), false);
}

void CChartView::OnUpdate(QObject*, int, QObject* hintObject) {
    if (hintObject != nullptr) return;
    // Another series can have a longer title, which needs more room.
    UpdateLeastSize();
    update();
}

void CChartView::focusInEvent(QFocusEvent* event) {
    // The plot hands the focus to the series buttons.
    QWidget::focusInEvent(event);
    if (m_form != nullptr) m_form->FocusWidget()->setFocus(Qt::OtherFocusReason);
}

void CChartView::PrintTo(QPrinter& printer) {
    QPainter painter(&printer);
    if (!painter.isActive()) return;
    painter.setPen(QPen(Qt::black, PlotLineWidth(&printer, true) / 2.0));
    OnDraw(painter, PrintablePage(printer), true);
}

bool CChartView::PrintChart() {
    return PrintDocument(
        this, m_documentName, [this](QPrinter* printer) { PrintTo(*printer); }, OnPreparePrinting());
}

void CChartView::PreviewChart() {
    PreviewDocument(this, m_documentName, [this](QPrinter* printer) { PrintTo(*printer); });
}
