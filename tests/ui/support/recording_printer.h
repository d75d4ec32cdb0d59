// A printer that prints nothing but records what a document paints on it:
// every text item with its place on the page, the page it is on and its font.
// It takes the page layout and resolution of another printer, so that a
// document's print routine can be run on it as on that printer (the print
// preview's pages, seen from inside).
#pragma once

#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <vector>

namespace ui_testing {

// The engine behind RecordingPrinter: a print engine for the page and a paint
// engine that records texts.
class RecordingEngine : public QPaintEngine, public QPrintEngine {
public:
    struct Text {
        QString text;
        QRectF rect;  // on the page [device units], the baseline's left end at rect's left
        int page = 1;
        QFont font;
    };

    RecordingEngine(const QPageLayout& layout, int resolution);

    const std::vector<Text>& texts() const { return m_texts; }
    int pages() const { return m_page; }

    // QPaintEngine
    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override;
    QPaintEngine::Type type() const override { return QPaintEngine::User; }

    // QPrintEngine
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override;
    QVariant property(PrintEnginePropertyKey key) const override;
    bool newPage() override;
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override;
    QPrinter::PrinterState printerState() const override { return m_state; }

private:
    QPageLayout m_layout;
    int m_resolution;
    QHash<int, QVariant> m_properties;
    QPrinter::PrinterState m_state = QPrinter::Idle;
    int m_page = 0;
    std::vector<Text> m_texts;
};

// Holds the engine so that it outlives the printer that uses it.
struct RecordingEngineHolder {
    RecordingEngineHolder(const QPageLayout& layout, int resolution) : engine(layout, resolution) {}
    RecordingEngine engine;
};

class RecordingPrinter : private RecordingEngineHolder, public QPrinter {
public:
    // A printer with the page layout and resolution of `like`.
    explicit RecordingPrinter(const QPrinter& like);

    const std::vector<RecordingEngine::Text>& texts() const { return engine.texts(); }
    int pages() const { return engine.pages(); }
};

}  // namespace ui_testing
