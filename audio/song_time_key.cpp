/*
 * Converts a second count into the zero-padded "mm:ss" key used for lookups, and a millisecond
 * count into a readable time. Frames and milliseconds are turned into whole seconds by truncating
 * division before formatting.
 */
#include "audio/song_time_key.h"

#include <algorithm>

namespace xc {

QString twoDigits(qint64 value)
{
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

QString songTimeKey(qint64 seconds)
{
    qint64 minutes = seconds / 60;
    const qint64 rest = seconds - 60 * minutes;
    // The test is strictly greater than 60, so 60 minutes stays "60" instead of wrapping to "00".
    while (minutes > 60)
        minutes -= 60;
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
}

QString songTimeKeyOfFrames(qint64 frames) { return songTimeKey(frames / albumFramesPerSecond); }

QString songTimeKeyOfMs(qint64 ms) { return songTimeKey(ms / 1000); }

QString readableTime(qint64 ms)
{
    // Negative times are clamped to zero, so unlike the key this text never carries a sign.
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    const QString minutesAndSeconds = twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    return seconds < 3600 ? minutesAndSeconds : QString::number(seconds / 3600) + QLatin1Char(':') + minutesAndSeconds;
}

}  // namespace xc
