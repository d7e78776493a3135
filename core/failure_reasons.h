#pragma once

#include <QString>

namespace xc {

// Why a file could not be read or written, in the user's words. The system's own text (English,
// technical) never reaches a notice: it is written to the program's log on stderr, where a
// developer finds it. The desktop and the command line show the same sentences.
enum class FailureReason {
    NoPermission,
    NoSpace,
    ReadOnly,
    NotFound,
    IsFolder,
    EmptyFile,
    NotJpeg,
    NotMp3,
    NotPicture,
    DamagedData,
    OutOfMemory,
    Other,
};

QString reasonText(FailureReason reason);

// The reason for a system error number (EACCES, ENOSPC, …); FFmpeg's AVERROR(e) is −e.
FailureReason reasonOfErrno(int code);

// Why `path` could not be opened for reading, judged from the file as it is now.
FailureReason readFailureOf(const QString& path);
// Why `path` could not be created or written, judged from its folder and the disk it is on.
FailureReason writeFailureOf(const QString& path);

// Writes the system's text of a failure to the log: `what` names the operation and the file.
void logSystemText(const QString& what, const QString& systemText);

// readFailureOf / writeFailureOf told in words, with the system's text logged.
QString readFailureText(const QString& path, const QString& systemText = QString());
QString writeFailureText(const QString& path, const QString& systemText = QString());
// A picture file that could not be read: unreadable as a file, or not a picture it can decode.
QString pictureReadFailureText(const QString& path, const QString& systemText);

}  // namespace xc
