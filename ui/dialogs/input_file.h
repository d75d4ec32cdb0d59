// The input selection dialog "Input Selection" (CInpFile): the user picks a
// farm file and a weather file and sees the chosen farm's file with its
// folder and its herd size; the "OK" button makes the chosen farm the live
// farm record.
//
// The dialog works on a copy of the record. A farm is read into a further
// copy that replaces the working copy only when the whole file was read, so
// the working copy always holds a farm that was read (or the live farm), and
// "OK" is enabled only while it does. Reading touches nothing of the main
// frame (farm type, toolbar, panes). After "OK" the chosen farm's folder is
// the data folder and the current folder, where its weather file is looked
// for, the outputs are written and the next start-up finds the farm. Any
// other way out leaves the live record, the farm names, the data folder, the
// current folder and the hemisphere of the month names as they were, and
// copies no weather file (a weather file of another folder is copied into
// the farm's folder by "OK"). Before
// a farm read here replaces a live farm that has changed since it was read or
// saved, "OK" asks whether to save those changes; Cancel on that question
// keeps the dialog open and the live farm as it is.
//
// Called by: CMainFrame::OnSelectInputFiles. Calls: CNexulFarm,
// CountWeatherYears, ChooseFile, the help service.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "farmdata/farm_file.h"
#include "farmdata/farmrecord.h"
#include "ui/file_names.h"

class QLabel;
class QLineEdit;
class QPushButton;
class FarmHost;

// The text of a herd-count static: "%6d " of the count, "       0 " on a
// crop farm.
QString HerdCountText(int count, bool cropFarm);

class CInpFile : public QDialog {
    Q_OBJECT

public:
    // `record` is the live record; `frame` gives the data folder and takes
    // the chosen farm's names (may be null in tests of the dialog alone).
    CInpFile(FarmRecord* record, FarmHost* frame, QWidget* parent = nullptr);
    ~CInpFile() override;

    // The chosen farm's herd: its cows and replacement heifers (older and
    // young), or on a backgrounding farm, which keeps neither, its stocker
    // and finishing cattle, the rows named so.
    void ShowHerdCounts();
    void OnFarm();
    void OnLocation();
    void OnOkButton();

    // The folder the working copy's farm comes from (ending in "/").
    QString FarmFolder() const { return m_farmFolder; }
    // True when the working copy is a farm read from a file in this dialog
    // (not the live farm, perhaps with another weather file).
    bool FarmRead() const { return m_farmRead; }

    FarmRecord* m_pRecord;
    std::unique_ptr<FarmRecord> m_pWork;
    QString m_text;
    QString m_farmName;
    QString m_weatherName;
    int m_farmTypeIndex = -1;
    int m_stored = 0;

    QPushButton* m_farmButton;      // 1006
    QLineEdit* m_farmNameEdit;      // 1031
    QPushButton* m_locationButton;  // 1000
    QLineEdit* m_weatherNameEdit;   // 1032
    QLabel* m_cowsLabel;            // "Number of cows"
    QLabel* m_cows;                 // 1221
    QLabel* m_heifersLabel;         // "Number of replacement heifers"
    QLabel* m_heifers;              // 1222
    QPushButton* m_ok;              // 1004
    QPushButton* m_cancel;          // 2

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();
    void FillControls();
    // Counts the working copy's weather file (sets SouthernHemisphere).
    void CountWorkingWeather();

    FarmHost* m_frame;
    CNexulFarm m_reader;
    bool m_workHoldsFarm = false;
    bool m_farmRead = false;
    QString m_farmFolder;
    // The working copy's farm file with its folder, as the farm field shows
    // it; empty when the farm in use has no file.
    QString m_farmPath;
    // The weather file chosen with "Location", when it is to be copied
    // into the farm's folder: the copy is made by "OK", so that a choice
    // cancelled leaves no file behind.
    WeatherChoice m_weatherCopy;
    // What a way out without OK puts back.
    QString m_startFolder;
    int m_startHemisphere = 0;
};
