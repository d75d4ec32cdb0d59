// Files and folders as the application sees them: the file chooser (a seam
// that tests replace), and the name matching of a case-sensitive file system.
//
// The current folder is the data folder: a run finds the farm's weather file
// and writes its output files there. A file dialog therefore never moves it
// (a report saved or printed elsewhere must not stop the next run); only
// choosing a farm (Select Input Files, a farm on the command line) or saving
// one moves the data folder, and the current folder with it. Callers use the
// whole path a dialog gives back. Folders are compared exactly; a file name
// is matched without regard to case only when no file has the exact name
// (farm files written on Windows may name "WEATHER.WTH" for "weather.wth").
//
// Called by: CMainFrame (save, output files), CRunSim and CInpFile (weather
// file).
#pragma once

#include <QString>
#include <functional>

#include "farmdata/farmrecord.h"

class QWidget;

// What a file dialog asks for.
struct FileRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QWidget* parent = nullptr;
    QString caption;
    QString initialName;    // proposed name, or a pattern such as "*.wth"
    QString filter;         // "Farm Files (*.frm)"
    QString defaultSuffix;  // without the dot
    QString initialFolder;  // where the dialog opens; empty: the current folder
};

// Shows a file dialog; returns the chosen absolute path, or an empty string
// when the user cancelled. The current folder stays as it was.
QString ChooseFile(const FileRequest& request);

// Replaces the dialog (tests answer without showing one); an empty function
// restores the file dialog. Returns the previous chooser.
using FileChooser = std::function<QString(const FileRequest&)>;
FileChooser SetFileChooser(FileChooser chooser);

// A weather file chosen for a farm: the name the farm record holds, and the
// file of another folder that is to be copied under that name into the
// farm's folder.
struct WeatherChoice {
    QString name;      // without folder; empty when nothing was chosen
    QString copyFrom;  // the chosen file, when it is to be copied; else empty
    bool replace = false;  // the copy replaces another file of its name there
    // The chosen file as it can be read now.
    QString Source(const QString& farmFolder) const { return copyFrom.isEmpty() ? farmFolder + name : copyFrom; }
};

// Lets the user choose a weather file (*.wth) for the farm whose folder is
// `farmFolder` (ending in "/"), where a run looks for it, and copies
// nothing. Nothing is chosen when the user cancelled or the file is refused:
// a name longer than the 39 characters the farm record holds
// (WeatherNameTooLongMessage), or a file that the weather reader refuses
// (none, a farm file, a damaged header, no whole year), with the reader's
// message. A file of another folder is to be copied into the farm's folder
// when the user agrees (WeatherOfOtherFolderQuestion); a file of the same
// name there is used as it is when it holds the same bytes, and replaced
// only when the user agrees (ReplaceWeatherQuestion).
WeatherChoice ChooseWeather(QWidget* parent, const QString& farmFolder);

// Makes the copy a choice asks for (CopyWeatherFile); an empty text when
// there is none to make or it was made.
QString CopyChosenWeather(const WeatherChoice& choice, const QString& farmFolder);

// ChooseWeather, then its copy at once. Returns the file's name without
// folder, or an empty string when nothing was chosen. A copy that fails says
// why and changes nothing.
QString ChooseWeatherFile(QWidget* parent, const QString& farmFolder);

// The refusal of a weather file name longer than the farm record holds,
// naming the file and the field's button: "Location: the weather file name
// "NAME" is 45 characters long. Enter no more than 39 characters."
QString WeatherNameTooLongMessage(const QString& name);

// The questions of ChooseWeatherFile for the chosen file `path`.
QString WeatherOfOtherFolderQuestion(const QString& path, const QString& farmFolder);
QString ReplaceWeatherQuestion(const QString& path, const QString& farmFolder);

// Copies the weather file `source` to `target`; a file there already is
// replaced (whole, or left as it was) only with `replace`. An empty text on
// success, else "The weather file "SOURCE" could not be copied into FOLDER:
// REASON."
QString CopyWeatherFile(const QString& source, const QString& target, bool replace);

// The name as it can be opened: `name` itself when such a file exists
// (relative names from the current folder), else the one file of its folder
// whose name equals it ignoring case, else `name` unchanged.
QString ResolveFileName(const QString& name);

// True when a file of that name exists, exactly or ignoring case.
bool FileFound(const QString& name);

// The folder of a path with a final "/", and the file name without folder.
QString FolderOf(const QString& path);
QString FileNameOf(const QString& path);

// A file name held in a fixed-length field of the farm record (the weather
// file, the output base name).
QString FieldFileName(const char (&field)[kFileNameLength]);

// True when both name the same folder (after resolving "." and "..", and
// links where the folders exist); letters must match in case.
bool SameFolder(const QString& a, const QString& b);
