// FarmHost: the window that holds the farm in use (CMainFrame), as the
// dialogs it opens see it. The input file dialog reads its data folder and
// farm type and hands it the farm chosen; the run dialog reads its data
// folder, tells it the unit system of the results and opens the output
// files in it.
//
// Called by: CInpFile, CRunSim. Implemented by: CMainFrame.
#pragma once

#include <QString>

#include "farmdata/farmrecord.h"

class QWidget;
class CNexulDoc;

class FarmHost {
public:
    // The live record.
    virtual FarmRecord& LiveFarm() = 0;
    // The farm type of the farm in use, 0 when none is loaded.
    virtual int FarmType() const = 0;
    virtual QString GetDataDir() const = 0;
    virtual void SetDataDir(const QString& folder) = 0;
    // The farm file's name as the dialogs show it.
    virtual void SetFarmFilePath(const QString& name) = 0;
    // The farm file's absolute path, empty for a farm that has no file.
    virtual QString FarmFileLocation() const = 0;
    // Makes `farm` the farm in use.
    virtual void ReplaceFarmRecord(const FarmRecord& farm) = 0;
    // Before the farm in use is replaced: true when it may go (unchanged,
    // saved, or its changes let go), false when the user stays.
    virtual bool QuerySaveFarm(QWidget* parent) = 0;
    // The unit system (1 metric, 2 English) of the results shown.
    virtual void SetUnits(int units) = 0;
    // Opens a file as a report document; null when it cannot be read.
    virtual CNexulDoc* OpenReportDocument(const QString& path) = 0;
    // Shows a file's text anew in every window open on it that holds no
    // edits, when the file is there; opens no window. The last document
    // refreshed (titled by the file's name again), else null.
    virtual CNexulDoc* RefreshOpenDocument(const QString& path) = 0;
    // Takes a file that is gone (a run deleted an output it no longer
    // writes) off the recent-file list, and marks the windows still open on
    // it; a file that is there stays listed.
    virtual void ForgetRemovedFile(const QString& path) = 0;

protected:
    ~FarmHost() = default;
};
