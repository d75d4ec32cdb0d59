// The recording printer of the printing tests.
#include "support/recording_printer.h"

#include <QPainter>
#include <QTextItem>
#include <QTransform>
#include <climits>

namespace ui_testing {

// The engine starts from the page layout and resolution it is given, so `property` and `metric`
// describe that page before any painter begins; `AllFeatures` keeps QPainter from falling back to
// emulation for any drawing.
RecordingEngine::RecordingEngine(const QPageLayout& layout, int resolution)
    : QPaintEngine(QPaintEngine::AllFeatures), m_layout(layout), m_resolution(resolution) {}

// Each begin starts a fresh recording on page 1, so `pages()` is 0 before the first painter and
// counts pages from there; `end` leaves the texts and the count readable afterwards.
bool RecordingEngine::begin(QPaintDevice*) {
    m_state = QPrinter::Active;
    m_page = 1;
    m_texts.clear();
    return true;
}

bool RecordingEngine::end() {
    m_state = QPrinter::Idle;
    return true;
}

// The item's position is mapped through the painter's transform, and the horizontal scale `m11`
// sizes both width and height. Example: `at` (10, 20), scale 2, ascent 8, descent 2, width 30
// gives origin (20, 40) and rect (20, 24, 60, 20).
void RecordingEngine::drawTextItem(const QPointF& at, const QTextItem& item) {
    const QTransform transform = painter()->transform();
    const QPointF origin = transform.map(at);
    const qreal scale = transform.m11();
    m_texts.push_back({item.text(),
                       QRectF(origin.x(), origin.y() - item.ascent() * scale, item.width() * scale,
                              (item.ascent() + item.descent()) * scale),
                       m_page, item.font()});
}

// Page keys go into `m_layout`, so later `property` and `metric` calls reflect them; any other key
// is kept as given.
void RecordingEngine::setProperty(PrintEnginePropertyKey key, const QVariant& value) {
    switch (key) {
        case PPK_QPageLayout:
            m_layout = value.value<QPageLayout>();
            break;
        case PPK_QPageSize:
            m_layout.setPageSize(value.value<QPageSize>());
            break;
        case PPK_QPageMargins: {
            const auto margins = value.value<QPair<QMarginsF, QPageLayout::Unit>>();
            // Units are set before the margins, so the margins are read in the units that came
            // with them.
            m_layout.setUnits(margins.second);
            m_layout.setMargins(margins.first);
            break;
        }
        case PPK_Orientation:
            m_layout.setOrientation(static_cast<QPageLayout::Orientation>(value.toInt()));
            break;
        case PPK_Resolution:
            m_resolution = value.toInt();
            break;
        default:
            m_properties.insert(key, value);
            break;
    }
}

QVariant RecordingEngine::property(PrintEnginePropertyKey key) const {
    switch (key) {
        case PPK_QPageLayout:
            return QVariant::fromValue(m_layout);
        case PPK_QPageSize:
            return QVariant::fromValue(m_layout.pageSize());
        case PPK_QPageMargins:
            return QVariant::fromValue(qMakePair(m_layout.margins(), m_layout.units()));
        case PPK_Orientation:
            return static_cast<int>(m_layout.orientation());
        case PPK_Resolution:
            return m_resolution;
        // Both rects are worked out from the layout at the current resolution, so they follow any
        // later page-size, margin or resolution change.
        case PPK_PageRect:
            return m_layout.paintRectPixels(m_resolution);
        case PPK_PaperRect:
            return m_layout.fullRectPixels(m_resolution);
        case PPK_CopyCount:
        case PPK_NumberOfCopies:
            return 1;
        default:
            // A key never set gives an invalid QVariant.
            return m_properties.value(key);
    }
}

bool RecordingEngine::newPage() {
    ++m_page;
    return true;
}

// Width and height are the paint rect inside the margins, in pixels at `m_resolution`: for
// example, a paint rect 8 inches wide at 600 dpi gives a `PdmWidth` of 4800. Logical and physical
// DPI are equal, so fonts are measured at the printer's resolution.
int RecordingEngine::metric(QPaintDevice::PaintDeviceMetric metric) const {
    const QRect page = m_layout.paintRectPixels(m_resolution);
    switch (metric) {
        case QPaintDevice::PdmWidth:
            return page.width();
        case QPaintDevice::PdmHeight:
            return page.height();
        case QPaintDevice::PdmWidthMM:
            return qRound(m_layout.paintRect(QPageLayout::Millimeter).width());
        case QPaintDevice::PdmHeightMM:
            return qRound(m_layout.paintRect(QPageLayout::Millimeter).height());
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return m_resolution;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
    }
}

// The holder base is listed first, so the engine is built from `like` before QPrinter and
// destroyed after it. `setEngines` then makes the one engine both the print and the paint engine,
// in place of the printer's own.
RecordingPrinter::RecordingPrinter(const QPrinter& like)
    : RecordingEngineHolder(like.pageLayout(), like.resolution()), QPrinter(QPrinter::HighResolution) {
    setEngines(&engine, &engine);
}

}  // namespace ui_testing
