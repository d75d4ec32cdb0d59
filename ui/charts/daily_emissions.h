// The daily emission chart window: a child window of the main frame split
// into a form of series buttons (CProbPlot) and the plot (CChartView). The
// form owns the window's data, a CDailyEmissionSet loaded once from the chart
// data file when the window opens; the window does not follow later runs.
// CChartDoc is the chart document type's document: it keeps its path only.
//
// Called by: CMainFrame ("Figures", File > Open of a .CDT file).
// Calls: CDailyEmissionSet, CChartView, help, the printing seam, the icons
// (toolbar_icons.h); asks the window that opened it to close all windows
// (closeAllRequested).
#pragma once

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

#include "ui/charts/daily_emission_set.h"
#include "ui/charts/daily_plot.h"
#include "ui/printing/print_seam.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class CChartView;

inline constexpr int kChartFormTemplate = 120;
inline constexpr int kFirstSeriesButton = 1241;
inline constexpr int kPrintButton = 1240;
// The series the window opens with: facility ammonia.
inline constexpr int kInitialSeries = 10;

// The chart document: the path it was opened with; it reads and writes
// nothing itself.
class CChartDoc : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool OnOpenDocument(const QString& path);
    QString GetPathName() const { return m_pathName; }
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);

signals:
    void titleChanged(const QString& title);

private:
    QString m_pathName;
    QString m_title;
};

// The left pane: the group " Plot" of 17 radio buttons whose index is the
// series number (the buttons of series 5, 8, 9, 14, 15, 16 hidden), the
// "Print" button and the program's icon. In a window too short for all the
// buttons of the group, the group scrolls and "Print" stays in view. In a
// window too narrow for the group beside a readable plot (a tile of "Tile")
// the pane is a row above the plot: a list of the visible series, in the
// group's order, beside "Print"; a choice in either is a choice in both.
class CProbPlot : public QWidget, public PlotPane {
    Q_OBJECT

public:
    explicit CProbPlot(QWidget* parent = nullptr);

    const CDailyEmissionSet& PlotData() const override { return m_data; }
    int ChosenSeries() const override { return m_series; }
    void SetPlottedPoints(int count) override { m_pointCount = count; }
    QWidget* FocusWidget() override { return this; }

    void SetView(CChartView* view) { m_view = view; }
    // Moves m_series to the buttons (`save` false) or from them (`save` true).
    void DoDataExchange(bool save);
    // Any series button: reads the choice and repaints the plot.
    void OnSeriesChosen();
    // "Print": prints the plot.
    void OnPrint();
    // The row of the series list and "Print" (true) or the group.
    void SetCompact(bool compact);
    bool IsCompact() const { return m_compact; }

    CDailyEmissionSet m_data;
    int m_series = -1;
    int m_pointCount = 0;
    QGroupBox* m_group;
    // Holds the group: it scrolls when the window is too short for it.
    QScrollArea* m_seriesScroller;
    QButtonGroup* m_buttons;
    std::array<QRadioButton*, kChartSeriesCount> m_seriesButtons{};
    // The visible series as a list (the row's), the series number as data.
    QComboBox* m_seriesList;
    QPushButton* m_print;

private:
    // The list shows the chosen series.
    void ShowChoiceInList();

    bool m_compact = false;
    // The form's creation: the initial choice.
    void OnCreate();

    CChartView* m_view = nullptr;
};

// The chart window: an MDI child holding the two panes side by side, or,
// in a window too narrow for the form beside a plot whose texts stay at the
// window's text size, the form's row above the plot. It prints the
// plot (the main frame's Print and Print Preview). The plot shows the whole
// year in its pane, scaled down to it, and never scrolls by itself: only a
// window smaller than the form and the plot at its least size scrolls (both
// panes together), so the window can always fit the document area; when
// the area shrinks, the window shrinks and moves with it to stay whole in
// view.
class CChartFrame : public QMdiSubWindow, public PrintableWindow {
    Q_OBJECT

public:
    explicit CChartFrame(QWidget* parent = nullptr);

    // Builds the two panes and loads the data set from `dataFile`.
    bool OnCreateClient(const QString& dataFile);

    CChartDoc* GetDocument() const { return m_document; }
    CProbPlot* Form() const { return m_form; }
    CChartView* View() const { return m_view; }
    QSplitter* Splitter() const { return m_splitter; }
    // The scroll area of the two panes (the window's one scroll bar).
    QScrollArea* PaneScroller() const { return m_scroller; }
    // The size that shows both panes and the plot unscaled.
    QSize sizeHint() const override;
    // Moves and shrinks the window (not below its least size) into the area
    // it lies in, when it reaches beyond it; a maximised or minimised window
    // is left alone.
    void FitIntoArea();

    void OnFilePrint();
    void OnFilePrintPreview();
    // The document's name is its file's ("ChartData.cdt").
    QString PrintDocumentName() const override;
    int PrintPageCount() const override;
    void PaintPages(QPrinter* printer) override;
    void OnHelp();
    // Asks for every window to close (closeAllRequested).
    void OnCloseAll();

signals:
    void closeAllRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The form beside the plot, or its row above it, as the window's room
    // allows.
    void ArrangePanes();

    CChartDoc* m_document;
    QSplitter* m_splitter = nullptr;
    CProbPlot* m_form = nullptr;
    CChartView* m_view = nullptr;
    QScrollArea* m_scroller = nullptr;
    // The form's width beside the plot: its own and a tenth more.
    int m_formWidth = 0;
    // The document area the window lies in, watched for its shrinking.
    QPointer<QWidget> m_area;
};

// The chart document type: opens `path` as a chart document in a new chart
// window whose plots load `dataFile`. Null when the window cannot be built.
CChartFrame* OpenChartDocument(const QString& path, const QString& dataFile);
