// The daily emission plots: the axis step and its labels, the layout on
// screen and paper, loading the chart data file (English units, negative and
// malformed values), the window of "Figures" and of File > Open, the whole
// plot in a window of any size, and the plot printed to PDF.
#include "ui/charts/daily_plot.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <QTimer>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "farmdata/run_state.h"
#include "reports/chart_data_file.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/charts/daily_emissions.h"
#include "ui/file_names.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/printing/print_seam.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

using AllSeries = std::vector<ChartSeries>;

AllSeries ZeroSeries() {
    AllSeries series(kChartSeriesCount);
    for (ChartSeries& s : series) s.fill(0.0f);
    return series;
}

// Writes a chart data file of `series` with `title`.
bool WriteChartFile(const QString& path, const char* title, const AllSeries& series) {
    CChartDataFile file(path.toStdString());
    if (!file.CreateWithTitle(title)) return false;
    for (const ChartSeries& s : series)
        if (!file.WriteSeries(s)) return false;
    return file.Close();
}

// A file whose facility ammonia rises over the year to 123.45 kg on day 365.
AllSeries RisingAmmonia() {
    AllSeries series = ZeroSeries();
    for (int day = 1; day <= 365; ++day) series[10][day - 1] = 12345.0f * static_cast<float>(day) / 365.0f;
    for (int day = 1; day <= 365; ++day) series[1][day - 1] = 5000.0f;
    return series;
}

// Replaces the text of line `line` (1-based) of a file.
bool ReplaceLine(const QString& path, int line, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    lines[line - 1] = text;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(lines.join('\n')) > 0;
}

// A page that records the texts and the lines painted on it (where, what and
// in which colour) and paints nothing.
class TextRecordingPage : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF rect;  // from the baseline's left end: ascent up, descent down
    };
    struct Line {
        QLine line;
        QColor colour;
    };

    TextRecordingPage(QSize size, int dpi) : m_size(size), m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<Text>& texts() const { return m_engine.texts; }
    const std::vector<Line>& lines() const { return m_engine.lines; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmWidthMM:
                return m_size.width() * 254 / (10 * m_dpi);
            case PdmHeightMM:
                return m_size.height() * 254 / (10 * m_dpi);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return m_dpi;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 1 << 24;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & QPaintEngine::DirtyPen) pen = state.pen().color();
        }
        using QPaintEngine::drawLines;
        void drawLines(const QLine* drawn, int count) override {
            for (int i = 0; i < count; ++i) lines.push_back({drawn[i], pen});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QPointF origin = painter()->transform().map(at);
            texts.push_back({item.text(), QRectF(origin.x(), origin.y() - item.ascent(), item.width(),
                                                 item.ascent() + item.descent())});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<Text> texts;
        std::vector<Line> lines;
        QColor pen;
    };

    QSize m_size;
    int m_dpi;
    mutable Engine m_engine;
};

// A series whose largest day is `largest` hundredths, reached on day 200.
std::vector<double> SeriesUpTo(int largest) {
    std::vector<double> days(365);
    for (int d = 0; d < 365; ++d)
        days[d] = static_cast<double>(static_cast<int>(static_cast<std::int64_t>(largest) * d / 364) / 2);
    days[199] = largest;
    return days;
}

// The pixels of an image that are (nearly) the plot line's red.
bool IsRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// The application at its default size with no profile of its own and a farm
// taken as loaded; its data folder is a scratch folder (the frame makes the
// data folder current, and the scratch folder restores the previous one at
// the end).
struct FiguresApp : ScratchApplication {
    bool Start() {
        if (!ScratchApplication::Start()) return false;
        Frame().SetFarmLoaded(1);
        Frame().UpdateCommandUI();
        return true;
    }
};

// The plot as the view shows it: the whole of it, nothing cut at the view's
// edges, and the line to day 365, where the rising series is highest.
void CheckWholePlotShown(CChartView* view) {
    const QImage image = view->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    auto dark = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
    };
    for (int x = 0; x < w; ++x) QVERIFY2(!dark(x, 0) && !dark(x, h - 1), qPrintable(QString("x %1").arg(x)));
    for (int y = 0; y < h; ++y) QVERIFY2(!dark(0, y) && !dark(w - 1, y), qPrintable(QString("y %1").arg(y)));
    int right = -1;
    int rightY = -1;
    int top = h;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (IsRed(image.pixel(x, y))) {
                top = std::min(top, y);
                if (x >= right) {
                    right = x;
                    rightY = y;
                }
            }
    QVERIFY(right > 0);
    QVERIFY2(right < w - 1, "the line runs out of the view");
    QVERIFY2(rightY <= top + 3, "the line's last day is not in view");
    // Text stands above the line (the titles) and below the axis.
    bool above = false;
    for (int y = 0; y < top && !above; ++y)
        for (int x = 0; x < w && !above; ++x) above = dark(x, y);
    QVERIFY(above);
    // The same from the drawing's layout: its texts and axes, the titles and
    // days 1 to 365 among them, lie in the view once scaled.
    const PlotLayout& layout = view->m_lastLayout;
    const QTransform& place = view->m_lastTransform;
    QVERIFY(QRectF(view->rect()).contains(place.mapRect(QRectF(layout.bounds))));
    for (int day : {1, 365})
        QVERIFY(QRectF(view->rect()).contains(place.map(QPointF(DayX(layout, day), layout.origin.y()))));
}

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s") ++pages;
    return pages;
}

}  // namespace

class DailyPlotTest : public QObject {
    Q_OBJECT

private slots:
    // The step of five divisions that reach the largest value.
    void axisStep_data() {
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("step");
        QTest::newRow("123.45 kg a day") << qint64(12345) << qint64(2500);
        QTest::newRow("all zero") << qint64(0) << qint64(1);
        QTest::newRow("exactly 500") << qint64(500) << qint64(100);
        QTest::newRow("501 takes the next entry") << qint64(501) << qint64(200);
        QTest::newRow("all negative") << qint64(-400) << qint64(1);
        QTest::newRow("table's last entry") << qint64(25000000) << qint64(5000000);
        QTest::newRow("beyond the table") << qint64(25000001) << qint64(10000000);
        QTest::newRow("far beyond") << qint64(300000000) << qint64(100000000);
        QTest::newRow("largest int") << qint64(std::numeric_limits<int>::max()) << qint64(500000000);
    }
    void axisStep() {
        QFETCH(qint64, max);
        QFETCH(qint64, step);
        QCOMPARE(static_cast<qint64>(AxisStep(max, 0)), step);
        // Five steps reach the largest value.
        QVERIFY(5 * step >= max);
    }

    // Screen and printer layouts: the origin, the cells, and day 365 on the
    // last of the 14 ticks.
    void layout_data() {
        QTest::addColumn<bool>("printing");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<int>("chW");
        QTest::addColumn<int>("chH");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<int>("cellHeight");
        QTest::addColumn<int>("day365");
        QTest::addColumn<int>("extraLines");  // title lines beyond two
        // Screen 1000 x 600: area (50, 75) 900 x 450, room for the whole
        // 56-unit cells.
        QTest::newRow("screen 1000x600")
            << false << QRect(0, 0, 1000, 600) << 7 << 16 << QPoint(102, 499) << 56 << 80 << 830 << 0;
        // Screen 800 x 600: area (40, 75) 720 x 450; the axis takes what the
        // y labels and half the last x label leave, (720 - 52 - 14) / 13.
        QTest::newRow("screen 800x600")
            << false << QRect(0, 0, 800, 600) << 7 << 16 << QPoint(92, 499) << 50 << 80 << 742 << 0;
        // A title of three lines lowers the plot by a line, its foot kept.
        QTest::newRow("screen 800x600, a title line more")
            << false << QRect(0, 0, 800, 600) << 7 << 16 << QPoint(92, 500) << 50 << 77 << 742 << 1;
        // A narrow window: the least cells, the x labels 3.5 widths of "0"
        // apart, and the extent's height (8 characters) wins.
        QTest::newRow("screen 200x100")
            << false << QRect(0, 0, 200, 100) << 7 << 16 << QPoint(62, 116) << 24 << 16 << 374 << 0;
        // 600 dpi letter page less its margins, no more than half as high
        // as wide: area (600, 825) 3600 x 1800.
        QTest::newRow("printer 600 dpi")
            << true << QRect(0, 0, 4800, 6600) << 50 << 100 << QPoint(975, 2475) << 250 << 300 << 4225 << 0;
        // 300 dpi: area (300, 412) 1800 x 900.
        QTest::newRow("printer 300 dpi")
            << true << QRect(0, 0, 2400, 3300) << 25 << 50 << QPoint(487, 1237) << 125 << 150 << 2112 << 0;
        // A landscape page: area (825, 600) 4950 x 2475.
        QTest::newRow("printer 600 dpi, landscape")
            << true << QRect(0, 0, 6600, 4800) << 50 << 100 << QPoint(1200, 2925) << 250 << 435 << 4450 << 0;
        // A preview page of 1/10 the size with 10-pixel characters.
        QTest::newRow("preview") << true << QRect(0, 0, 480, 660) << 6 << 10 << QPoint(105, 247) << 30 << 30
                                 << 495 << 0;
    }
    void layout() {
        QFETCH(bool, printing);
        QFETCH(QRect, page);
        QFETCH(int, chW);
        QFETCH(int, chH);
        QFETCH(QPoint, origin);
        QFETCH(int, cellWidth);
        QFETCH(int, cellHeight);
        QFETCH(int, day365);
        QFETCH(int, extraLines);
        const PlotLayout layout = LayoutPlot(SetPrintArea(page, printing), chW, chH, printing, extraLines);
        QCOMPARE(layout.origin, origin);
        QCOMPARE(layout.cellWidth, cellWidth);
        QCOMPARE(layout.cellHeight, cellHeight);
        QCOMPARE(DayX(layout, 365), day365);
        QCOMPARE(DayX(layout, 365), origin.x() + 13 * cellWidth);
        QCOMPARE(DayX(layout, 0), origin.x());
        // Day 28 falls on the first tick after the origin, within a unit.
        QVERIFY(std::abs(DayX(layout, 28) - (origin.x() + cellWidth)) <= 1);
    }

    // On paper, as the printer's 600 dots an inch give it: the plot keeps
    // about its shape on screen, its axes wider than high, instead of
    // stretching down the page, and its line is as thick as on screen (2
    // pixels of 96 dpi, half a millimetre), not 2 dots.
    void printedPlotKeepsItsShapeAndItsLine() {
        const std::vector<double> values(kPlotDays, 5000.0);
        PlotContent content;
        content.data = values.data();
        content.seriesTitle = QStringLiteral("Daily ammonia emission from production system (kg)");
        content.fileTitle = QStringLiteral("PAPER");
        constexpr int kDpi = 600;
        QImage page(4800, 6600, QImage::Format_RGB32);
        page.setDotsPerMeterX(static_cast<int>(std::lround(kDpi / 0.0254)));
        page.setDotsPerMeterY(static_cast<int>(std::lround(kDpi / 0.0254)));
        page.fill(Qt::white);
        PlotLayout layout;
        double scale = 0.0;
        {
            QPainter painter(&page);
            layout = DrawWholePlot(painter, page.rect(), true, content, &scale);
        }
        QCOMPARE(scale, 1.0);  // the page holds the plot at its size
        const int axisWidth = kPlotCells * layout.cellWidth;
        const int axisHeight = kPlotDivisions * layout.cellHeight;
        QVERIFY2(axisHeight < axisWidth && 2 * axisHeight <= layout.area.width(),
                 qPrintable(QStringLiteral("axes %1 x %2 on a page %3 wide").arg(axisWidth).arg(axisHeight).arg(
                     layout.area.width())));
        // The line across the middle of the year, dots of red one above the
        // other.
        const int x = DayX(layout, 180);
        int thickness = 0;
        for (int y = 0; y < page.height(); ++y)
            if (IsRed(page.pixel(x, y))) ++thickness;
        const int screenLine = 2 * kDpi / 96;
        QVERIFY2(thickness >= screenLine - 1,
                 qPrintable(QStringLiteral("%1 dots, %2 on screen").arg(thickness).arg(screenLine)));
    }

    // Heights in 64 bits: the largest int lies within the axis, the
    // smallest far below it, and nothing overflows.
    void valueHeights() {
        PlotLayout layout;
        layout.origin = QPoint(10, 1000);
        layout.cellHeight = 930;
        const std::int64_t top = std::numeric_limits<int>::max();
        const std::int64_t step = AxisStep(top, 0);
        const int y = ValueY(layout, top, 0, step);
        QVERIFY(y >= 1000 - 5 * 930 && y < 1000);
        QCOMPARE(ValueY(layout, 12345, 0, 2500), 1000 - 4592);  // 12345 x 930 / 2500 = 4592.2
        QCOMPARE(ValueY(layout, -399, 0, 2500), 1000 + 148);    // -148.4 rounds to -148
        QVERIFY(ValueY(layout, std::numeric_limits<int>::min(), 0, 1) > 1000);
    }

    // The y labels print each tick's value with the decimals its step needs,
    // on screen and on paper alike: six distinct labels that read the value of
    // their tick; a series that is zero on every day keeps its labels of 0.
    void yLabels_data() {
        QTest::addColumn<int>("largest");  // hundredths of a kilogram per day
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("0.012 kg") << 1 << QStringList{"0.00", "0.01", "0.02", "0.03", "0.04", "0.05"};
        QTest::newRow("1.2 kg") << 120 << QStringList{"0.00", "0.25", "0.50", "0.75", "1.00", "1.25"};
        QTest::newRow("1 kg") << 100 << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
        QTest::newRow("30 kg") << 3000 << QStringList{"0.0", "7.5", "15.0", "22.5", "30.0", "37.5"};
        QTest::newRow("120 kg") << 12000 << QStringList{"0", "25", "50", "75", "100", "125"};
        QTest::newRow("12,000 kg") << 1200000 << QStringList{"0", "5000", "10000", "15000", "20000", "25000"};
        QTest::newRow("zero on every day") << 0 << QStringList{"0", "0", "0", "0", "0", "0"};
    }
    void yLabels() {
        QFETCH(int, largest);
        QFETCH(QStringList, labels);
        const std::vector<double> days = SeriesUpTo(largest);
        const std::int64_t step = AxisStep(largest, 0);
        PlotContent content;
        content.data = days.data();
        content.seriesTitle = QStringLiteral("Series (kg)");
        content.fileTitle = QStringLiteral("FARM");
        struct Medium {
            QSize page;
            int dpi;
            bool printing;
        };
        for (const Medium& medium :
             {Medium{QSize(1000, 600), 96, false}, Medium{QSize(4800, 6600), 600, true}}) {
            TextRecordingPage page(medium.page, medium.dpi);
            PlotLayout layout;
            {
                QPainter painter(&page);
                layout = DrawPlot(painter, QRect(QPoint(0, 0), medium.page), medium.printing, content);
            }
            // The y labels stand left of the y axis, one beside each tick.
            QStringList drawn(kPlotDivisions + 1);
            for (const auto& text : page.texts()) {
                if (text.rect.right() >= layout.origin.x()) continue;
                const double tick = (layout.origin.y() - text.rect.center().y()) / layout.cellHeight;
                const int i = static_cast<int>(std::lround(tick));
                QVERIFY2(std::abs(tick - i) < 0.2, qPrintable(text.text));
                QVERIFY(i >= 0 && i <= kPlotDivisions && drawn[i].isEmpty());
                drawn[i] = text.text.trimmed();
            }
            QCOMPARE(drawn, labels);
            // Each label reads its tick's value, i steps above 0.
            for (int i = 0; largest > 0 && i <= kPlotDivisions; ++i)
                QCOMPARE(std::llround(drawn[i].toDouble() * 100), static_cast<long long>(i * step));
        }
    }

    // The plot draws the values the chart data file holds, fractions of a
    // hundredth kept: a facility hydrogen sulfide of 0.0035-0.0176 kg a day
    // (0.35-1.76 in the file) is held as the file's values, in kilograms and
    // in pounds, and each day's point stands at its value's height, on screen
    // and on paper.
    void drawsTheFilesValues() {
        ScratchFolder folder;
        AllSeries series = ZeroSeries();
        for (int day = 1; day <= 365; ++day) {
            const int hundredths = 35 + (day * 47) % 142;  // 35-176
            series[12][day - 1] = static_cast<float>(hundredths) / 100.0f;
        }
        QVERIFY(WriteChartFile("ChartData.cdt", "Grazing", series));
        for (const int units : {1, 2}) {
            FarmRecord farm{};
            farm.UnitSystem = static_cast<std::int8_t>(units);
            CurrentFarmRecord = &farm;
            std::unique_ptr<CChartFrame> frame(OpenChartDocument("ChartData.cdt", "ChartData.cdt"));
            CurrentFarmRecord = nullptr;
            QVERIFY(frame != nullptr);
            frame->Form()->m_seriesButtons[12]->click();
            const double factor = units == 2 ? 2.2046 : 1.0;
            const CDailyEmissionSet& set = frame->Form()->m_data;
            for (int d = 0; d < 365; ++d) QCOMPARE(set.m_values[12][d], series[12][d] * factor);
            frame->View()->grab();
            QCOMPARE(frame->View()->m_data, set.m_values[12].data());

            PlotContent content;
            content.data = set.m_values[12].data();
            content.seriesTitle = set.m_seriesTitles[12];
            content.fileTitle = QStringLiteral("GRAZING");
            for (const bool printing : {false, true}) {
                const QSize size = printing ? QSize(4800, 6600) : QSize(1000, 600);
                TextRecordingPage page(size, printing ? 600 : 96);
                PlotLayout layout;
                {
                    QPainter painter(&page);
                    layout = DrawPlot(painter, QRect(QPoint(0, 0), size), printing, content);
                }
                // The red line's points, read back into hundredths: each lies
                // within half a device unit of its day's value.
                const double step = 1.0;  // the largest day, 1.76 or 3.88, takes steps of 1
                const double perUnit = step / layout.cellHeight;
                std::vector<QPoint> points;
                for (const auto& line : page.lines())
                    if (line.colour == QColor(255, 0, 0)) {
                        if (points.empty()) points.push_back(line.line.p1());
                        points.push_back(line.line.p2());
                    }
                QCOMPARE(static_cast<int>(points.size()), 365);
                for (int d = 0; d < 365; ++d) {
                    const double drawn = (layout.origin.y() - points[d].y()) * perUnit;
                    QVERIFY2(std::abs(drawn - set.m_values[12][d]) <= 0.5 * perUnit + 1e-9,
                             qPrintable(QStringLiteral("day %1: %2 drawn as %3")
                                            .arg(d + 1)
                                            .arg(set.m_values[12][d])
                                            .arg(drawn)));
                }
            }
        }
    }

    // Loading: the file's values, fractions kept; English units multiply them
    // by 2.2046; titles get their unit.
    void loadUnits() {
        ScratchFolder folder;
        AllSeries series = ZeroSeries();
        series[10][0] = 100.0f;
        series[10][1] = -3.99f;
        series[10][364] = 123.45f;
        series[4][0] = -250000.0f;
        series[14][25] = 7.0f;
        series[14][26] = 9.0f;  // beyond the annual series' 26 values
        QVERIFY(WriteChartFile("c.cdt", "my farm", series));
        CDailyEmissionSet metric;
        QVERIFY(metric.Load("c.cdt", 1));
        QVERIFY(metric.m_problem.isEmpty());
        QCOMPARE(QString::fromLatin1(metric.m_title), QStringLiteral("my farm"));
        QCOMPARE(metric.m_values[10][0], 100.0);
        QCOMPARE(metric.m_values[10][1], static_cast<double>(-3.99f));
        QCOMPARE(metric.m_values[10][364], static_cast<double>(123.45f));
        QCOMPARE(metric.m_values[4][0], -250000.0);
        QCOMPARE(metric.m_values[14][25], 7.0);
        QCOMPARE(metric.m_values[14][26], 0.0);
        QCOMPARE(metric.m_kind[13], 1);
        QCOMPARE(metric.m_kind[14], 2);
        QCOMPARE(metric.m_seriesTitles[10],
                 QStringLiteral("Daily ammonia emission from animal housing and manure storage (kg)"));
        QCOMPARE(metric.m_seriesTitles[8], QStringLiteral("       (kg)"));

        CDailyEmissionSet english;
        QVERIFY(english.Load("c.cdt", 2));
        QCOMPARE(english.m_values[10][0], 220.46);
        QCOMPARE(english.m_values[10][1], -3.99f * 2.2046);      // -8.7964
        QCOMPARE(english.m_values[10][364], 123.45f * 2.2046);  // 272.1579
        QCOMPARE(english.m_values[4][0], -551150.0);
        for (const QString& title : english.m_seriesTitles) QVERIFY(title.endsWith(" (lb)"));
    }

    // A missing or malformed file leaves every series at 0 and says why.
    void loadMalformed_data() {
        QTest::addColumn<int>("line");  // 0: no file; else the line replaced
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        const QByteArray zeros79 = QByteArray(" 0.00").repeated(79);
        QTest::newRow("no file") << 0 << QByteArray() << "run the simulation first";
        QTest::newRow("not a number") << 3 << ("abc" + zeros79) << "series 1 is incomplete";
        QTest::newRow("a number short") << 8 << QByteArray(" 0.00").repeated(79) << "series 2 is incomplete";
        QTest::newRow("nan") << 57 << ("nan" + zeros79) << "value 1 of series 12";
        QTest::newRow("infinite") << 2 << ("-inf" + zeros79) << "value 1 of series 1";
        QTest::newRow("too large for an int")
            << 55 << (zeros79 + " 3000000000.00") << "value 320 of series 11";
        QTest::newRow("too large for an int in pounds")
            << 55 << (zeros79 + " 1000000000.00") << "value 320 of series 11";
        QTest::newRow("file cut short") << 80 << QByteArray() << "series 17 is incomplete";
    }
    void loadMalformed() {
        QFETCH(int, line);
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        ScratchFolder folder;
        if (line > 0) {
            QVERIFY(WriteChartFile("m.cdt", "title", RisingAmmonia()));
            if (line == 80) {
                QFile file("m.cdt");
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray all = file.readAll();
                file.close();
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(all.left(all.size() - 600));
            } else {
                QVERIFY(ReplaceLine("m.cdt", line, text));
            }
        }
        CDailyEmissionSet set;
        QVERIFY(!set.Load("m.cdt", 2));
        QVERIFY2(set.m_problem.contains(reason), qPrintable(set.m_problem));
        QVERIFY(set.m_problem.contains("m.cdt"));
        QCOMPARE(set.m_title[0], '\0');
        for (const auto& series : set.m_values)
            for (double value : series) QCOMPARE(value, 0.0);
    }

    // "Figures": the window titled "Daily Emissions" with series 10 chosen,
    // 11 buttons to be seen; choosing another series repaints it; File > Open
    // of a .CDT file plots that file; a missing file says why.
    void figuresWindow() {
        FiguresApp figures;
        QVERIFY(figures.Start());
        CNexulApp& app = *figures.app;
        CMainFrame& frame = figures.Frame();
        const QString& folder = figures.folder;
        QVERIFY(frame.Action(Command::Figures)->isEnabled());

        // Before any run.
        frame.Action(Command::Figures)->trigger();
        auto* empty = frame.ActiveChartFrame();
        QVERIFY(empty != nullptr);
        QVERIFY(empty->Form()->m_data.m_problem.contains("run the simulation first"));
        empty->View()->repaint();
        QVERIFY(empty->View()->m_data != nullptr);
        frame.CloseAllWindows();

        QVERIFY(WriteChartFile(folder + "ChartData.cdt", "Rising ammonia", RisingAmmonia()));
        frame.Action(Command::Figures)->trigger();
        CChartFrame* chart = frame.ActiveChartFrame();
        QVERIFY(chart != nullptr);
        QCOMPARE(app.m_chartDataFileName, QStringLiteral("ChartData.cdt"));
        QCOMPARE(chart->windowTitle(), QStringLiteral("Daily Emissions"));
        CProbPlot* form = chart->Form();
        QCOMPARE(form->m_series, 10);
        QVERIFY(form->m_seriesButtons[10]->isChecked());
        int visible = 0;
        for (QRadioButton* button : form->m_seriesButtons) visible += button->isVisibleTo(form) ? 1 : 0;
        QCOMPARE(visible, 11);
        for (int hidden : {5, 8, 9, 14, 15, 16}) QVERIFY(!form->m_seriesButtons[hidden]->isVisibleTo(form));
        QVERIFY(frame.Action(Command::Print)->isEnabled());
        QVERIFY(frame.Action(Command::PrintPreview)->isEnabled());

        chart->View()->repaint();
        QCOMPARE(chart->View()->m_seriesTitle,
                 QStringLiteral("Daily ammonia emission from animal housing and manure storage (kg)"));
        QCOMPARE(chart->View()->m_fileTitle, QStringLiteral("RISING AMMONIA"));
        QCOMPARE(chart->View()->m_pointCount, 365);
        QCOMPARE(form->m_pointCount, 365);
        form->m_seriesButtons[1]->click();
        QCOMPARE(form->m_series, 1);
        chart->View()->repaint();
        QCOMPARE(chart->View()->m_seriesTitle,
                 QStringLiteral("Daily methane emission from production system (kg)"));
        QCOMPARE(chart->View()->m_data[0], 5000.0);

        // A second window after another run holds the new data; the first
        // keeps its own.
        AllSeries other = RisingAmmonia();
        other[1].fill(7000.0f);
        QVERIFY(WriteChartFile(folder + "ChartData.cdt", "Second", other));
        frame.Action(Command::Figures)->trigger();
        CChartFrame* second = frame.ActiveChartFrame();
        QVERIFY(second != nullptr && second != chart);
        QCOMPARE(second->Form()->m_data.m_values[1][0], 7000.0);
        QCOMPARE(chart->Form()->m_data.m_values[1][0], 5000.0);

        // File > Open of another chart data file plots that file.
        QVERIFY(WriteChartFile(folder + "OTHER.CDT", "Opened file", other));
        const FileChooser previous = SetFileChooser([&](const FileRequest&) { return folder + "OTHER.CDT"; });
        frame.Action(Command::FileOpen)->trigger();
        SetFileChooser(previous);
        CChartFrame* opened = frame.ActiveChartFrame();
        QVERIFY(opened != nullptr && opened != second);
        QCOMPARE(opened->windowTitle(), QStringLiteral("OTHER.CDT"));
        QCOMPARE(QString::fromLatin1(opened->Form()->m_data.m_title), QStringLiteral("Opened file"));
        QVERIFY(frame.CloseAllWindows());
        QVERIFY(frame.ActiveChartFrame() == nullptr);
    }

    // "Figures" opens a window that fits the main window's document area, at
    // the default size and in a small main window, and that stays in the area
    // when the main window shrinks later: the plot whole, the titles uncut and
    // the line to its last day, its labels at least kLeastTextHeight high;
    // where the window is smaller than the form and the least plot need, its
    // panes scroll. At the window's smallest size the labels keep that
    // height.
    void figuresWindowFitsTheArea_data() {
        QTest::addColumn<QSize>("opened");  // the main window's size at "Figures"
        QTest::addColumn<QSize>("later");   // ... and after the user resized it
        QTest::newRow("default size") << QSize(850, 550) << QSize(850, 550);
        QTest::newRow("opened small") << QSize(600, 420) << QSize(600, 420);
        QTest::newRow("shrunk after opening") << QSize(850, 550) << QSize(520, 360);
        QTest::newRow("grown after opening") << QSize(600, 420) << QSize(1200, 800);
    }
    void figuresWindowFitsTheArea() {
        QFETCH(QSize, opened);
        QFETCH(QSize, later);
        FiguresApp figures;
        QVERIFY(figures.Start());
        CMainFrame& frame = figures.Frame();
        const QString& folder = figures.folder;
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.geometry().size(), QSize(850, 550));
        AllSeries series = RisingAmmonia();
        series[7] = series[10];
        QVERIFY(WriteChartFile(folder + "ChartData.cdt", "Rising ammonia", series));
        frame.resize(opened);
        QApplication::processEvents();
        frame.Action(Command::Figures)->trigger();
        CChartFrame* chart = frame.ActiveChartFrame();
        QVERIFY(chart != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        frame.resize(later);
        QApplication::processEvents();

        CChartView* view = chart->View();
        const int lineHeight = QFontMetrics(view->font(), view).height();
        auto check = [&](const char* state) {
            const QRect documentArea = chart->mdiArea()->viewport()->rect();
            QVERIFY2(documentArea.contains(chart->geometry()),
                     qPrintable(QStringLiteral("%1: window %2 x %3 at (%4, %5) in an area of %6 x %7")
                                    .arg(state)
                                    .arg(chart->width())
                                    .arg(chart->height())
                                    .arg(chart->x())
                                    .arg(chart->y())
                                    .arg(documentArea.width())
                                    .arg(documentArea.height())));
            // The panes keep the size they need; what the window cannot show
            // is reached by scrolling it.
            QSplitter* panes = chart->Splitter();
            QVERIFY(panes->width() >= panes->minimumSizeHint().width());
            QVERIFY(panes->height() >= panes->minimumSizeHint().height());
            auto* scroller = qobject_cast<QScrollArea*>(chart->widget());
            QVERIFY(scroller != nullptr);
            QCOMPARE(scroller->horizontalScrollBar()->maximum(),
                     std::max(0, panes->width() - scroller->viewport()->width()));
            QCOMPARE(scroller->verticalScrollBar()->maximum(),
                     std::max(0, panes->height() - scroller->viewport()->height()));
            CheckWholePlotShown(view);
            if (QTest::currentTestFailed()) return;
            // The labels' line on screen: the font's, scaled as the plot is.
            QVERIFY2(lineHeight * view->m_lastScale >= kLeastTextHeight - 0.05,
                     qPrintable(QStringLiteral("%1: labels %2 pixels high")
                                    .arg(state)
                                    .arg(lineHeight * view->m_lastScale)));
        };
        check("opened");
        if (QTest::currentTestFailed()) return;
        // The longest series title.
        chart->Form()->m_seriesButtons[7]->click();
        check("longest title");
        if (QTest::currentTestFailed()) return;
        // The window at the smallest size the user can give it.
        chart->resize(chart->minimumSizeHint());
        QApplication::processEvents();
        check("smallest window");
        if (QTest::currentTestFailed()) return;
        QVERIFY(frame.CloseAllWindows());
    }

    // In a small main window the plot shows the whole year in its pane, and
    // nothing scrolls: at the window's text size where the pane has room for
    // it, else scaled down. Where the form beside it would leave the plot's
    // labels smaller than the window's text, the form is a row above the
    // plot: the series list and "Print"; a choice in the list is the choice
    // of the buttons. In a window too short for all the series buttons, they
    // scroll in their group while "Print" stays in view.
    void smallMainWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("compact");      // the row above the plot
        QTest::addColumn<bool>("unscaled");     // labels at the window's text size
        QTest::addColumn<bool>("seriesWhole");  // every series button in view
        QTest::newRow("800 x 600") << QSize(800, 600) << false << true << true;
        QTest::newRow("640 x 480") << QSize(640, 480) << true << true << true;
        QTest::newRow("500 x 350") << QSize(500, 350) << true << true << true;
        QTest::newRow("1000 x 350") << QSize(1000, 350) << false << true << false;
        QTest::newRow("420 x 300") << QSize(420, 300) << true << false << true;
    }
    void smallMainWindow() {
        QFETCH(QSize, size);
        QFETCH(bool, compact);
        QFETCH(bool, unscaled);
        QFETCH(bool, seriesWhole);
        FiguresApp figures;
        QVERIFY(figures.Start());
        CMainFrame& frame = figures.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(WriteChartFile(figures.folder + "ChartData.cdt", "Rising ammonia", RisingAmmonia()));
        frame.resize(size);
        QApplication::processEvents();
        frame.Action(Command::Figures)->trigger();
        CChartFrame* chart = frame.ActiveChartFrame();
        QVERIFY(chart != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        QApplication::processEvents();
        QCOMPARE(chart->geometry(), chart->mdiArea()->viewport()->rect());

        // The panes together never scroll at these sizes.
        QScrollArea* panes = chart->PaneScroller();
        QCOMPARE(panes->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(panes->verticalScrollBar()->maximum(), 0);
        // The form's controls where the window shows them.
        CProbPlot* form = chart->Form();
        QCOMPARE(form->IsCompact(), compact);
        QCOMPARE(chart->Splitter()->orientation(), compact ? Qt::Vertical : Qt::Horizontal);
        const QRect shown = panes->viewport()->rect();
        auto inView = [&](const QWidget* widget, const QWidget* clip) {
            const QRect place(widget->mapTo(panes->viewport(), QPoint(0, 0)), widget->size());
            const QRect visible(clip->mapTo(panes->viewport(), QPoint(0, 0)), clip->size());
            return widget->isVisible() && shown.contains(place) && visible.contains(place);
        };
        QVERIFY(inView(form->m_print, form));
        if (compact) {
            QVERIFY(inView(form->m_seriesList, form));
            QVERIFY(!form->m_seriesScroller->isVisible());
            QCOMPARE(form->m_seriesList->count(), 11);
            QCOMPARE(form->m_seriesList->currentData().toInt(), 10);
            // The plot lies below the row.
            QVERIFY(chart->View()->mapTo(form->parentWidget(), QPoint(0, 0)).y() >=
                    form->geometry().bottom());
        } else {
            QVERIFY(!form->m_seriesList->isVisible());
            int seriesInView = 0;
            for (QRadioButton* button : form->m_seriesButtons)
                if (button->isVisibleTo(form))
                    seriesInView += inView(button, form->m_seriesScroller->viewport()) ? 1 : 0;
            QCOMPARE(seriesInView == 11, seriesWhole);
            QCOMPARE(form->m_seriesScroller->verticalScrollBar()->maximum() == 0, seriesWhole);
            // The series buttons, scrolled or not, are never cut at the side.
            QVERIFY(form->m_seriesScroller->viewport()->width() >= form->m_group->minimumSizeHint().width());
        }

        // The plot, at the window's text size or scaled down, the whole year
        // in view.
        CChartView* view = chart->View();
        view->repaint();
        const double lineHeight = QFontMetrics(view->font(), view).height();
        QVERIFY2((view->m_lastScale >= 1.0) == unscaled, qPrintable(QString::number(view->m_lastScale)));
        QVERIFY2(lineHeight * view->m_lastScale >= kLeastTextHeight - 0.05,
                 qPrintable(QString::number(lineHeight * view->m_lastScale)));
        CheckWholePlotShown(view);

        // A choice in the list is the choice of the buttons, and back.
        if (compact) {
            const int farmMethane = form->m_seriesList->findData(1);
            form->m_seriesList->setCurrentIndex(farmMethane);
            emit form->m_seriesList->activated(farmMethane);
            QCOMPARE(form->m_series, 1);
            QVERIFY(form->m_seriesButtons[1]->isChecked());
            view->repaint();
            QCOMPARE(view->m_seriesTitle,
                     QStringLiteral("Daily methane emission from production system (kg)"));
            form->m_seriesButtons[12]->click();
            QCOMPARE(form->m_seriesList->currentData().toInt(), 12);
        }
        QVERIFY(frame.CloseAllWindows());
    }

    // The plot printed to a PDF (Print with no printer installed): one page,
    // the last point within a pixel of the last tick; the same drawing at
    // printer size in an image puts the line's right end on the last tick.
    void printsOnePageToPdf() {
        ScratchFolder folder;
        QVERIFY(WriteChartFile("ChartData.cdt", "Pdf farm", RisingAmmonia()));
        FarmRecord farm{};
        farm.UnitSystem = 1;
        CurrentFarmRecord = &farm;
        CChartFrame* frame = OpenChartDocument("ChartData.cdt", "ChartData.cdt");
        CurrentFarmRecord = nullptr;
        QVERIFY(frame != nullptr);
        std::unique_ptr<CChartFrame> owner(frame);
        CChartView* view = frame->View();

        QString proposed;
        PrintDialogs dialogs;
        dialogs.printerInstalled = [] { return false; };
        dialogs.pdfFileName = [&](QWidget*, const QString& name) {
            proposed = name;
            return QStringLiteral("plot.pdf");
        };
        const PrintDialogs previous = SetPrintDialogs(dialogs);
        frame->OnFilePrint();
        SetPrintDialogs(previous);
        QCOMPARE(proposed, QStringLiteral("ChartData.pdf"));
        QCOMPARE(PdfPageCount("plot.pdf"), 1);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(SharedPrinter().pageLayout());
        const PlotLayout& layout = view->m_lastLayout;
        const int lastTick = layout.origin.x() + 13 * layout.cellWidth;
        QVERIFY(std::abs(DayX(layout, 365) - lastTick) <= 1);
        QVERIFY(layout.cellWidth > 0 && layout.cellHeight > 0);
        // The whole plot, the titles with it, lies inside the printable page
        // (scaled down when the page is too small for it).
        QVERIFY(
            QRectF(PrintablePage(printer)).contains(view->m_lastTransform.mapRect(QRectF(layout.bounds))));

        // The same routine at a page's size in pixels: the red line ends on
        // the last tick, and nothing is cut at the page's edges.
        QImage page(1275, 1650, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            QFont font = painter.font();
            font.setPixelSize(24);
            painter.setFont(font);
            view->OnDraw(painter, page.rect(), true);
        }
        const PlotLayout& drawn = view->m_lastLayout;
        const double scale = view->m_lastScale;
        QVERIFY(scale > 0.0 && scale <= 1.0);
        const QTransform& place = view->m_lastTransform;
        const int tick = static_cast<int>(
            std::lround(place.map(QPointF(drawn.origin.x() + 13 * drawn.cellWidth, drawn.origin.y())).x()));
        int rightmostRed = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (IsRed(page.pixel(x, y))) rightmostRed = std::max(rightmostRed, x);
        QVERIFY2(std::abs(rightmostRed - tick) <= 2,
                 qPrintable(QStringLiteral("line ends at %1, last tick at %2").arg(rightmostRed).arg(tick)));
        QVERIFY(QRectF(page.rect()).contains(place.mapRect(QRectF(drawn.bounds))));
    }

    // With no printer installed a page prints into a PDF file, from Print or
    // from the print preview's own Print button, whose print dialog offers the
    // printer's file. The plot of "Figures" is offered a file named after its
    // document's file, "ChartData.cdt", whatever the window's title, in the
    // folder of the last PDF, also after a report was printed into
    // "FARM.pdf" from its preview.
    void pdfNameOfAPlot() {
        ScratchFolder folder;
        const QString here = QDir::currentPath();
        QVERIFY(WriteChartFile("ChartData.cdt", "Pdf farm", RisingAmmonia()));
        std::unique_ptr<CChartFrame> frame(OpenChartDocument("ChartData.cdt", "ChartData.cdt"));
        QVERIFY(frame != nullptr);
        frame->GetDocument()->SetTitle(QStringLiteral("Daily Emissions"));
        QString proposed;
        PrintDialogs dialogs;
        dialogs.printerInstalled = [] { return false; };
        dialogs.pdfFileName = [&](QWidget*, const QString& name) {
            proposed = name;
            return QString();
        };
        const PrintDialogs previous = SetPrintDialogs(dialogs);
        ModalWatcher watcher;
        // The preview's Print button: `answer` handles the print dialog's
        // file name field, true to print.
        auto printFromPreview = [&](std::function<bool(QLineEdit*)> answer) {
            // Pressed from the preview's own event loop, so that the watcher
            // sees the print dialog.
            watcher.onNextDialog([](QWidget* dialog) {
                QTimer::singleShot(0, dialog, [dialog] {
                    for (QAction* action : dialog->findChildren<QAction*>())
                        if (action->text() == QStringLiteral("Print")) action->trigger();
                    if (dialog->isVisible()) qobject_cast<QDialog*>(dialog)->reject();
                });
            });
            watcher.onNextDialog([answer](QWidget* dialog) {
                auto* print = qobject_cast<QDialog*>(dialog);
                auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                if (file != nullptr && answer(file)) {
                    print->accept();
                } else {
                    print->reject();
                }
            });
        };
        printFromPreview([&](QLineEdit* file) {
            file->setText(here + "/FARM.pdf");
            return true;
        });
        PreviewDocument(nullptr, QStringLiteral("FARM.SMR"), [](QPrinter* printer) {
            QPainter painter(printer);
            painter.drawText(100, 100, QStringLiteral("Summary"));
        });
        QVERIFY(QFile::exists("FARM.pdf"));

        QString offered;
        printFromPreview([&](QLineEdit* file) {
            offered = file->text();
            return false;
        });
        frame->OnFilePrintPreview();
        frame->OnFilePrint();
        SetPrintDialogs(previous);
        QCOMPARE(offered, here + "/ChartData.pdf");
        QCOMPARE(proposed, QStringLiteral("ChartData.pdf"));
        // The form's Print button offers the same.
        proposed.clear();
        SetPrintDialogs(dialogs);
        frame->Form()->m_print->click();
        SetPrintDialogs(previous);
        QCOMPARE(proposed, QStringLiteral("ChartData.pdf"));
    }

    // Print preview draws the same page through the same routine; Print asks
    // for the printer first, for one page, and prints nothing when cancelled.
    void previewAndCancelledPrint() {
        ScratchFolder folder;
        QVERIFY(WriteChartFile("ChartData.cdt", "Preview", RisingAmmonia()));
        std::unique_ptr<CChartFrame> frame(OpenChartDocument("ChartData.cdt", "ChartData.cdt"));
        QVERIFY(frame != nullptr);
        frame->resize(1000, 600);
        ModalWatcher watcher;
        bool previewed = false;
        watcher.onNextDialog([&](QWidget* dialog) {
            previewed = qobject_cast<QPrintPreviewDialog*>(dialog) != nullptr;
            QTest::qWait(50);
            qobject_cast<QDialog*>(dialog)->reject();
        });
        frame->OnFilePrintPreview();
        QVERIFY(previewed);
        QVERIFY(frame->View()->m_lastLayout.cellWidth > 0);
        int asked = 0;
        int pages = 0;
        PrintDialogs dialogs;
        dialogs.printerInstalled = [] { return true; };
        dialogs.print = [&](QPrinter&, QWidget*, int pageCount) {
            ++asked;
            pages = pageCount;
            return false;
        };
        const PrintDialogs previous = SetPrintDialogs(dialogs);
        frame->View()->m_lastLayout = PlotLayout{};
        frame->Form()->m_print->click();
        SetPrintDialogs(previous);
        QCOMPARE(asked, 1);
        QCOMPARE(pages, 1);
        QCOMPARE(frame->View()->m_lastLayout.cellWidth, 0);  // nothing drawn
    }
};

// A screen with room for the main window at its default size (850 x 550).
UI_TEST_MAIN_ON_SCREEN(DailyPlotTest, 1280, 1024)
#include "daily_plot_test.moc"
