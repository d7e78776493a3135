#pragma once

#include "core/result.h"

#include <QString>

#include <memory>

namespace xc {

// Whether a process of this id runs (another user's counts too).
bool isProcessAlive(qint64 pid);

// The runtime folder of a program started without XDG_RUNTIME_DIR: <temp>/xiangce-runtime-<uid>
// when it is a real folder that this user owns and only this user may enter (0700); otherwise,
// since someone else may read or plant files in it, a fresh private folder beside it (mkdtemp),
// which the program removes when it ends (`fresh`).
struct FallbackRuntimeFolder {
    QString path;
    bool fresh = false;
};
Result<FallbackRuntimeFolder> fallbackRuntimeFolder(const QString& tempRoot);

// The private working folder of one run: <base>/xiangce/run-<process id>/, where the base is the
// user's runtime folder (XDG_RUNTIME_DIR) or, without one, the cache folder (XDG_CACHE_HOME,
// ~/.cache). Only the user may enter it. It goes, with everything in it, when the object goes;
// making one first removes the folders of runs whose process is gone (a crash, a kill).
class RunFolder {
public:
    static Result<std::unique_ptr<RunFolder>> create();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const QString& path() const { return m_path; }

    // "临时文件夹空间不足…" when the disk of the folder is (nearly) full, else empty: a work that
    // failed there failed for that.
    QString spaceShortageNotice() const;

    // The folder that holds every run's folder.
    static QString baseFolder();
    // Removes the run folders under `base` whose process is gone; answers how many went.
    static int removeAbandoned(const QString& base);

private:
    explicit RunFolder(QString path) : m_path(std::move(path)) {}
    QString m_path;
};

}  // namespace xc
