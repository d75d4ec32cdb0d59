// Writing a file so that it appears whole or not at all: the text goes to a
// temporary file beside the target, which is renamed over the target once it
// is complete. The rename replaces the target's name: a link of that name is
// replaced, never followed, and whoever opens the target meanwhile finds the
// old file or the new one, never a part of either.
//
// A temporary file is named "<target>.<process id>-<n>.tmp" and its writer
// holds an exclusive lock (flock) on it until it is renamed or removed. A
// writer that is killed leaves its temporary file behind, unlocked: the next
// FileReplacement of the same target removes it, while the locked temporary
// of a writer still at work (another run in the same folder) is left alone.
//
// The caller owns the stream it is given: it writes to it, then hands it to
// CloseAndCommit (or closes it itself and commits or abandons).
//
// Called by: the farm-file writer, the report documents' save, the output
// files of a run, the chart images. Calls: POSIX open, flock, rename, unlink.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class HeldRenames;

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();  // abandons a replacement that was not committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Removes what killed writers left of `target` (RemoveDeadTemporaries),
    // then creates a new temporary file beside it and returns its stream,
    // open for reading and writing. Null, with errno telling why, when the
    // file cannot be created or the target is a folder (EISDIR). A
    // replacement still under way is abandoned first.
    std::FILE* Begin(const std::string& target);

    // Renames the temporary file over the target; the caller has closed the
    // stream. False, with errno telling why, when the rename fails; the
    // temporary file is then removed and the target left as it was. A
    // replacement begun while a HeldRenames lives hands its complete
    // temporary file to it instead, to be renamed with the others.
    bool Commit();

    // Closes `stream`, the one Begin gave, and commits the replacement when
    // every write to it, its flush and its close succeeded; abandons it
    // otherwise. A write that failed sets the stream's error flag, which
    // stays set, so this covers every write made to it. False, with errno
    // telling why, when the file did not take the target's name: the reason
    // of the flush or close, else that of the first failed write noted by
    // NoteFailedWrite (0 when only the error flag tells). A stream this
    // replacement did not begin (none under way) is only closed.
    bool CloseAndCommit(std::FILE* stream);

    // Notes that a write to `stream` failed with `error`, so that the
    // replacement that began the stream can give the reason when it is
    // closed: the stream drops the text that could not be written, and a
    // flush at the end may then succeed and tell nothing. Only the first
    // reason is kept; a stream that no replacement under way began is
    // ignored.
    static void NoteFailedWrite(std::FILE* stream, int error);

    // Removes the temporary file; the target stays as it was. Does nothing
    // when no replacement is under way.
    void Abandon();

    bool Active() const { return m_lock >= 0; }
    const std::string& Target() const { return m_target; }
    const std::string& TemporaryName() const { return m_temporary; }

private:
    friend class HeldRenames;
    void Finish();

    std::string m_target;
    std::string m_temporary;
    int m_lock = -1;  // a second descriptor of the temporary file, holding its lock
    std::FILE* m_stream = nullptr;  // the stream Begin gave
    int m_writeError = 0;           // the reason of the first failed write to it
    HeldRenames* m_held = nullptr;  // the set its rename is held in, if any
};

// The files of one run, renamed together: while it lives, every
// FileReplacement begun commits its complete temporary file into this set
// instead of renaming it, so that a run that fails after some of its files
// are complete leaves none of them (all or none). Release renames them all;
// a set destroyed unreleased removes its temporary files, and the targets
// stay as they were. Sets do not nest: the one made last holds.
class HeldRenames {
public:
    HeldRenames();
    ~HeldRenames();
    HeldRenames(const HeldRenames&) = delete;
    HeldRenames& operator=(const HeldRenames&) = delete;

    // Renames every file held over its target, in the order they were
    // completed. False, with errno telling why, when a rename fails: the
    // files not yet renamed are then removed, and FailedTarget names the
    // one that failed.
    bool Release();
    const std::string& FailedTarget() const { return m_failedTarget; }

private:
    friend class FileReplacement;
    struct Held {
        std::string target;
        std::string temporary;
        int lock;  // keeps the temporary file locked against sweepers
    };
    void Drop();

    std::vector<Held> m_held;
    std::string m_failedTarget;
    HeldRenames* m_previous;
};

// Removes the temporary files of `target` that no live writer holds: those
// that killed writers left behind. Files of other names are never touched.
void RemoveDeadTemporaries(const std::string& target);

// The file that `path` names once the links of its last part are followed:
// `path` itself when it is no link, the final target of a chain of links
// otherwise (a relative link read from the folder that holds it). Empty when
// the chain does not end (a loop, or more than 40 links).
std::string LinkTarget(const std::string& path);

// Saving a file the user named in place of the one there (a farm file, a
// report): refuses a target that exists but is read-only or cannot be
// opened for writing, then begins `replacement` beside the file that `path`
// leads to, so that a link stays a link and the file it points to gets the
// new text. Null with errno the reason a system call gave, or, for a target
// refused as it stands, the reason the system gives for it: a chain of links
// without end (ELOOP), a folder (EISDIR), a file read-only for everyone
// (EACCES); 0 for another file that is not a regular one.
std::FILE* BeginSavingOver(const std::string& path, FileReplacement& replacement);

// Closes `stream` (the one BeginSavingOver gave) and renames the temporary
// file over the target, which keeps its permissions. On any failure the
// temporary file is removed and the target left as it was; errno then tells
// why (0 when nothing told).
bool FinishSavingOver(std::FILE* stream, FileReplacement& replacement);

// BeginSavingOver, `bytes` written, FinishSavingOver: the file `path` holds
// `bytes`, or, when false (errno telling why), is as it was.
bool SaveOver(const std::string& path, std::string_view bytes);
