#pragma once

#include "core/result.h"

#include <QString>

#include <memory>

class QLockFile;

namespace xc {

// The output of one render, written under a temporary name beside its target and moved into
// place only when it is complete: a run that is killed, crashes or fails never leaves an
// unfinished album under the target's name. A lock beside the target keeps a second run from
// writing the same target meanwhile; the lock of a process that is gone is taken over.
//
// Temporaries are hidden and carry the writer's process id (".album.part-1234.mpg",
// ".pictures.part-1234/"), so the next run to the same target recognises and removes those of
// dead runs.
class StagedOutput {
public:
    // outputPath is the album file, or for an image sequence the folder + "/01." + format
    // (`sequence`): then the whole folder is the target.
    static Result<std::unique_ptr<StagedOutput>> claim(const QString& outputPath, bool sequence);
    // An output never committed is removed; the lock is released.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where the render writes: the temporary file, or "01.<format>" in the temporary folder.
    QString writePath() const;
    // Moves the finished output to its target (an album file there is replaced).
    Status commit();

    // Removes the unfinished outputs of every live StagedOutput of this process, for a program
    // that leaves at once on a termination signal.
    static void abandonAll();

private:
    StagedOutput(QString target, QString temporary, QString pictureName, std::unique_ptr<QLockFile> lock);
    void removeTemporary() const;

    QString m_target;       // the file or folder the user named
    QString m_temporary;    // the file or folder written
    QString m_pictureName;  // "01.JPG" for a sequence, else empty
    std::unique_ptr<QLockFile> m_lock;
    bool m_committed = false;
};

}  // namespace xc
