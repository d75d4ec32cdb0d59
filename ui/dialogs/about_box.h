// The about box "About the Model" (CAboutBox): the model's name and version,
// its purpose and the limits of its results, the machine's memory and the
// free space of the current folder's volume, and buttons for the help
// contents and the acknowledgments (CAcknowledge). It plays the start-up
// sound once, shortly after it opens, unless sounds are switched off.
//
// Called by: CNexulApp::OnAppAbout and CMainFrame::OnAbout. Calls: the
// system information seam, the shared sound player, the help service, the
// window placement.
#pragma once

#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;

// What the about box asks of the machine; tests replace it. Each returns
// false when the figure cannot be had.
struct SystemInfo {
    // Total physical memory [bytes].
    std::function<bool(quint64& bytes)> TotalMemory;
    // Bytes free to the user on the volume that holds `folder`, and the
    // volume's name (its mount point).
    std::function<bool(const QString& folder, quint64& bytes, QString& volume)> FreeSpace;
};

// The machine's own figures.
SystemInfo MachineSystemInfo();
// Replaces the figures the about box shows; an empty SystemInfo restores the
// machine's. Returns the previous one.
SystemInfo SetSystemInfo(SystemInfo info);

// The texts of statics 101 and 107: "%lu KB" of the memory, "%lu KB Free on
// %s" of the free space (the volume's mount point in place of a drive
// letter), "Unavailable" when a figure cannot be had.
QString MemoryText(bool known, quint64 bytes);
QString DiskSpaceText(bool known, quint64 bytes, const QString& volume);

class CAboutBox : public QDialog {
    Q_OBJECT

public:
    // `progDir` is the program folder, where the start sound is looked for.
    explicit CAboutBox(QWidget* parent = nullptr, const QString& progDir = QString());

    void OnAcknowledgments();
    void OnHelpContents();
    void OnTimer();

    QLabel* m_memory;             // 101
    QLabel* m_diskSpace;          // 107
    QPushButton* m_helpContents;  // 57666
    QPushButton* m_acknowledge;   // 1002
    QPushButton* m_cancel;        // 2
    QLabel* m_purpose;            // the model's purpose and the limits of its results
    QScrollArea* m_purposeArea;   // where the purpose scrolls on a low screen

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    // Sizes the box for the screen's available area: as wide as it asks for
    // (at most the screen's width), as tall as its contents need at that
    // width, the description whole; on a screen too low for that the
    // description scrolls, so that the figures and buttons stay in view.
    void FitToScreen();

    QString m_progDir;
    QTimer* m_timer;
};

class CAcknowledge : public QDialog {
    Q_OBJECT

public:
    explicit CAcknowledge(QWidget* parent = nullptr);

    // The acknowledgments, lines separated by "\r\n".
    static QString AcknowledgmentText();

    QString m_text;
    QPlainTextEdit* m_textEdit;  // 1112
};
