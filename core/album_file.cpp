/*
 * Reads and writes the album file: a JSON document holding a format tag, a schema version, the
 * settings object, one array per record table, and a "files" list that names every referenced path
 * along with its path relative to the album's folder. Writing builds that document from the model
 * and puts it in place through a save file. Reading checks the size, parses the text, migrates
 * older schema versions forward, and then checks keys, types, keywords, number ranges, sequence
 * numbers and file references. Last, it redirects paths that resolve only relative to the album's
 * folder. The check helpers throw Fault at the first problem, and readAlbumFileContents turns it
 * into a single failure message that names the file.
 */
#include "core/album_file.h"

#include "core/album_references.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <array>
#include <cmath>

#ifndef XC_PROGRAM_VERSION
#error "XC_PROGRAM_VERSION must be defined by the build"
#endif

namespace xc {

namespace {

// Larger than any album a person makes (a row is well under 2 KiB), small enough that a wrong
// file named by mistake is refused before it is read whole.
constexpr qint64 largestAlbumFile = 256LL * 1024 * 1024;
constexpr double largestFileSize = 9007199254740992.0;  // 2^53: exact in a JSON number
constexpr double largestIntroFrames = 25.0 * 3600 * 24;  // a day at the album clock

// The top-level and settings keys are shared by the writer and the reader, so a key can't be
// spelled one way on save and another on open.
const QString kFormat = QStringLiteral("format");
const QString kSchemaVersion = QStringLiteral("schemaVersion");
const QString kWrittenBy = QStringLiteral("writtenBy");
const QString kSettings = QStringLiteral("settings");
const QString kPhotos = QStringLiteral("photos");
const QString kMusic = QStringLiteral("music");
const QString kLyrics = QStringLiteral("lyrics");
const QString kKaraoke = QStringLiteral("karaokeStyles");
const QString kTextEffects = QStringLiteral("textEffects");
const QString kPictureEffects = QStringLiteral("pictureEffects");
const QString kFiles = QStringLiteral("files");

// ---- Settings -----------------------------------------------------------------------------

// The settings that hold a keyword, with the keywords each may hold.
struct KeywordSetting {
    // The JSON key, which is also the name shown in a reader message when the value is not one of
    // `allowed`.
    const char* key;
    QString AlbumSettings::*member;
    QStringList allowed;
};

// Built once on the first call and used by both directions, so this list decides which keyword
// keys are written and which are required on reading.
const QList<KeywordSetting>& keywordSettings()
{
    // On reading, the text must equal one of the listed keywords exactly; anything else, including
    // an empty string, is refused.
    static const QList<KeywordSetting> settings{
        {"outputKind", &AlbumSettings::outputKind, {kw::kindVcd, kw::kindSvcd, kw::kindDvd, kw::kindAvi, kw::kindMp4, kw::kindImages}},
        {"tvSystem", &AlbumSettings::tvSystem, {kw::tvPal, kw::tvNtsc}},
        {"quality", &AlbumSettings::quality, {kw::qualityHigh, kw::qualityNormal}},
        {"syncMode", &AlbumSettings::syncMode, {kw::syncPhotos, kw::syncMusic}},
        {"landscapeCrop", &AlbumSettings::landscapeCrop, {kw::landscapeCropFull, kw::landscapeCropTemplate}},
        {"portraitCrop", &AlbumSettings::portraitCrop, {kw::portraitCropZoom, kw::portraitCropTemplate}},
    };
    return settings;
}

struct FlagSetting {
    const char* key;
    bool AlbumSettings::*member;
};
// These booleans go into JSON as true/false, and flagAt refuses any other JSON type, so 0 or
// "true" in a file is a fault.
constexpr std::array<FlagSetting, 3> flagSettings{{
    {"musicFromStart", &AlbumSettings::musicFromStart},
    {"loopMusic", &AlbumSettings::loopMusic},
    {"loopPictures", &AlbumSettings::loopPictures},
}};

const QString kTemplateCounter = QStringLiteral("templateCounter");
const QString kIntroVideo = QStringLiteral("introVideo");
const QString kIntroFrames = QStringLiteral("introFrames");

// ---- Writing ------------------------------------------------------------------------------

template <typename Record>
QJsonArray tableToJson(const RecordTable<Record>& table)
{
    // Each row becomes an object with one string per layout field, keyed by the field id, and rows
    // keep their table order. tableFromJson reads through the same layout, so both sides agree on
    // the field set.
    QJsonArray rows;
    for (const Record& row : table) {
        QJsonObject object;
        for (const auto& field : table.layout())
            object.insert(QLatin1String(field.id), row.*(field.member));
        rows.append(object);
    }
    return rows;
}

QJsonObject settingsToJson(const AlbumSettings& settings)
{
    QJsonObject object;
    // Written as the stored text, so reading it back checks that text against the allowed
    // keywords.
    for (const KeywordSetting& s : keywordSettings())
        object.insert(QLatin1String(s.key), settings.*(s.member));
    for (const FlagSetting& s : flagSettings)
        object.insert(QLatin1String(s.key), settings.*(s.member));
    // The instance counter goes with the photo rows' template folders it numbered.
    object.insert(kTemplateCounter, settings.templateCounter.toLongLong());
    object.insert(kIntroVideo, settings.introVideo);
    object.insert(kIntroFrames, settings.introFrames);
    return object;
}

// A missing stamp writes null for both size and fingerprint. filesFromJson requires that pairing:
// both null or both given.
QJsonArray filesToJson(const QList<AlbumFileEntry>& files)
{
    QJsonArray rows;
    for (const AlbumFileEntry& entry : files) {
        rows.append(QJsonObject{
            {QStringLiteral("path"), entry.path},
            {QStringLiteral("relativePath"), entry.relativePath},
            {QStringLiteral("size"), entry.stamp ? QJsonValue(entry.stamp->size) : QJsonValue()},
            {QStringLiteral("fingerprint"), entry.stamp ? QJsonValue(entry.stamp->fingerprint) : QJsonValue()},
        });
    }
    return rows;
}

// The path is shown with native separators, so on Windows the message shows backslashes even when
// the path was built with forward slashes.
QString saveFailure(const QString& path, const QString& why)
{
    return QStringLiteral("无法保存相册文件“%1”：%2").arg(QDir::toNativeSeparators(path), why);
}

// ---- Reading ------------------------------------------------------------------------------

// A fault of the file's content; thrown inside the reader and turned into its one message.
struct Fault {
    // Carries only the message text. decode lets it propagate from any depth, and
    // readAlbumFileContents alone catches it.
    QString what;
};

// Throwing instead of returning lets the nested checks stop the whole read at the first fault
// without each caller testing a result.
[[noreturn]] void fail(const QString& what) { throw Fault{what}; }

QString place(const QString& table, qsizetype row, const QString& key = {})
{
    // Rows are counted from 1 for the reader, so place("photos", 0, "width") names row 1 of photos
    // and then its width key.
    QString out = QStringLiteral("%1 第 %2 行").arg(table).arg(row + 1);
    if (!key.isEmpty())
        out += QStringLiteral("的 %1").arg(key);
    return out;
}

// Refuses keys the format does not have and keys it needs that are missing.
void requireKeys(const QJsonObject& object, const QStringList& keys, const QString& where)
{
    // Unknown keys are reported before missing ones. A file with one renamed key therefore gets a
    // message about the new name, not about the one it replaced.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!keys.contains(it.key()))
            fail(QStringLiteral("%1有未知的项“%2”").arg(where, it.key()));
    }
    for (const QString& key : keys) {
        if (!object.contains(key))
            fail(QStringLiteral("%1缺少“%2”").arg(where, key));
    }
}

// "photos 第 1 行的“path”", or just "“writtenBy”" at the top level.
QString keyIn(const QString& where, const QString& key)
{
    return (where.isEmpty() ? QString() : where + QStringLiteral("的")) + QStringLiteral("“%1”").arg(key);
}

QString stringAt(const QJsonObject& object, const QString& key, const QString& where)
{
    // A missing key yields an undefined value, which is not a string, so absent and mistyped
    // values fail alike.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        fail(keyIn(where, key) + QStringLiteral("应为文字"));
    return value.toString();
}

bool flagAt(const QJsonObject& object, const QString& key, const QString& where)
{
    // Only a JSON boolean passes; numbers and strings are refused instead of being coerced.
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        fail(keyIn(where, key) + QStringLiteral("应为 true 或 false"));
    return value.toBool();
}

qint64 wholeNumberAt(const QJsonObject& object, const QString& key, double largest, const QString& where)
{
    const QJsonValue value = object.value(key);
    // The -1 default makes a non-number fail the range test as well. The isDouble check is what
    // names that case as a type fault.
    const double number = value.toDouble(-1);
    // Accepts integers from 0 to `largest`, both inclusive. For example, 3.5 fails the floor test
    // and -2 fails the lower bound. Checking against `largest` before the cast keeps the qint64
    // conversion within range.
    if (!value.isDouble() || number < 0 || number > largest || std::floor(number) != number)
        fail(keyIn(where, key) + QStringLiteral("应为 0 到 %1 之间的整数").arg(qint64(largest)));
    return qint64(number);
}

QJsonArray arrayAt(const QJsonObject& object, const QString& key)
{
    // Used only for top-level keys, so the message names the key without a location.
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        fail(QStringLiteral("“%1”应为列表").arg(key));
    return value.toArray();
}

template <typename Record>
RecordTable<Record> tableFromJson(const QJsonObject& top, const QString& key)
{
    // The id list comes from the record's own field layout. A row with an extra or missing field
    // is refused before any of its values are read.
    RecordTable<Record> table;
    QStringList ids;
    for (const auto& field : table.layout())
        ids << QLatin1String(field.id);
    const QJsonArray rows = arrayAt(top, key);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString where = place(key, r);
        if (!rows[r].isObject())
            fail(where + QStringLiteral("应为一组字段"));
        const QJsonObject object = rows[r].toObject();
        requireKeys(object, ids, where);
        Record row;
        for (const auto& field : table.layout())
            row.*(field.member) = stringAt(object, QLatin1String(field.id), where);
        table.append(row);
    }
    return table;
}

AlbumSettings settingsFromJson(const QJsonObject& top)
{
    const QJsonValue value = top.value(kSettings);
    // A missing "settings" key lands here too, since an absent value is not an object.
    if (!value.isObject())
        fail(QStringLiteral("“settings”应为一组设置"));
    const QJsonObject object = value.toObject();
    const QString where = QStringLiteral("settings");
    // The required set is the three fixed keys plus every keyword and flag key, the same set
    // settingsToJson writes.
    QStringList keys{kTemplateCounter, kIntroVideo, kIntroFrames};
    for (const KeywordSetting& s : keywordSettings())
        keys << QLatin1String(s.key);
    for (const FlagSetting& s : flagSettings)
        keys << QLatin1String(s.key);
    requireKeys(object, keys, where);

    AlbumSettings settings;
    for (const KeywordSetting& s : keywordSettings()) {
        const QString text = stringAt(object, QLatin1String(s.key), where);
        if (!s.allowed.contains(text))
            fail(QStringLiteral("settings的“%1”不能是“%2”（可为 %3）").arg(QLatin1String(s.key), text, s.allowed.join(QStringLiteral("、"))));
        settings.*(s.member) = text;
    }
    for (const FlagSetting& s : flagSettings)
        settings.*(s.member) = flagAt(object, QLatin1String(s.key), where);
    // The counter is stored as text in the model but as a number in the file. It must be a whole
    // number up to 1e9, and it comes back in canonical form: a text "007" written as 7 reads back
    // as "7".
    settings.templateCounter = QString::number(wholeNumberAt(object, kTemplateCounter, 1e9, where));
    settings.introVideo = stringAt(object, kIntroVideo, where);
    settings.introFrames = wholeNumberAt(object, kIntroFrames, largestIntroFrames, where);
    // An intro length or starting the music with the intro only makes sense with an intro video.
    // For example, an empty introVideo with introFrames 50 is refused.
    if (settings.introVideo.isEmpty() && (settings.introFrames != 0 || settings.musicFromStart))
        fail(QStringLiteral("settings 没有片头视频，却有片头长度或“musicFromStart”"));
    return settings;
}

QList<AlbumFileEntry> filesFromJson(const QJsonObject& top)
{
    // The four key names are indexed below as keys[0] to keys[3], so their order here matters.
    const QStringList keys{QStringLiteral("path"), QStringLiteral("relativePath"), QStringLiteral("size"), QStringLiteral("fingerprint")};
    const QJsonArray rows = arrayAt(top, kFiles);
    QList<AlbumFileEntry> files;
    QSet<QString> paths;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString where = place(kFiles, r);
        if (!rows[r].isObject())
            fail(where + QStringLiteral("应为一组字段"));
        const QJsonObject object = rows[r].toObject();
        requireKeys(object, keys, where);
        AlbumFileEntry entry;
        entry.path = stringAt(object, keys[0], where);
        entry.relativePath = stringAt(object, keys[1], where);
        if (entry.path.isEmpty())
            fail(where + QStringLiteral("的路径是空的"));
        // Each path may appear only once. The writer dedupes through albumFileEntries, so a repeat
        // means the file was edited or damaged.
        if (paths.contains(entry.path))
            fail(QStringLiteral("%1重复列出了文件“%2”").arg(where, entry.path));
        paths.insert(entry.path);
        const QJsonValue size = object.value(keys[2]);
        const QJsonValue fingerprint = object.value(keys[3]);
        // A stamp is all or nothing: a size without a fingerprint, or the reverse, is refused.
        if (size.isNull() != fingerprint.isNull())
            fail(where + QStringLiteral("的大小和指纹须同时给出或同时为空"));
        if (!size.isNull()) {
            // The size may go up to 2^53, the largest integer a JSON double holds exactly.
            entry.stamp = FileStamp{wholeNumberAt(object, keys[2], largestFileSize, where), fingerprint.toString()};
            if (!isFingerprint(entry.stamp->fingerprint))
                fail(QStringLiteral("%1的指纹“%2”格式不对").arg(where, fingerprint.toString()));
        }
        files.append(entry);
    }
    return files;
}

// Each table with a sequence column numbers its rows once each; a number met twice is a row
// written twice.
template <typename Record>
void requireDistinctSeq(const RecordTable<Record>& table, const QString& key)
{
    QSet<qint64> seen;
    for (qsizetype r = 0; r < table.count(); ++r) {
        bool ok = false;
        // A sequence must parse as a positive integer. Text such as "0", "-3" or "x" fails.
        const qint64 seq = table[r].seq.toLongLong(&ok);
        if (!ok || seq < 1)
            fail(place(key, r, QStringLiteral("seq")) + QStringLiteral("应为正整数"));
        // Numbers are compared by value, so "5" and "05" count as the same row.
        if (seen.contains(seq))
            fail(QStringLiteral("%1与前面的行重复（序号 %2）").arg(place(key, r), table[r].seq));
        seen.insert(seq);
    }
}

double numberIn(const QString& text, double lowest, double highest, const QString& where)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < lowest || value > highest)
        fail(QStringLiteral("%1“%2”不在 %3 到 %4 之间").arg(where, text).arg(lowest, 0, 'g', 10).arg(highest, 0, 'g', 10));
    return value;
}

// The numbers the album's later steps compute with; one out of its range would only surface
// as a wrong album much later.
void checkNumbers(const AlbumModel& album)
{
    // Photo width and height must each lie in 1 to 1e6.
    for (qsizetype r = 0; r < album.photos.count(); ++r) {
        numberIn(album.photos[r].width, 1, 1e6, place(kPhotos, r, QStringLiteral("width")));
        numberIn(album.photos[r].height, 1, 1e6, place(kPhotos, r, QStringLiteral("height")));
    }
    for (qsizetype r = 0; r < album.pictureEffects.count(); ++r) {
        const PictureEffectRecord& row = album.pictureEffects[r];
        // The start's parsed value becomes the end's lower bound, so an effect ending before it
        // starts is refused; for example, start 5 with end 3.
        const double start = numberIn(row.startTime, 0, 1e7, place(kPictureEffects, r, QStringLiteral("startTime")));
        numberIn(row.endTime, start, 1e7, place(kPictureEffects, r, QStringLiteral("endTime")));
        numberIn(row.frameCount, 1, 1e6, place(kPictureEffects, r, QStringLiteral("frameCount")));
        numberIn(row.width, 1, 1e5, place(kPictureEffects, r, QStringLiteral("width")));
        numberIn(row.height, 1, 1e5, place(kPictureEffects, r, QStringLiteral("height")));
        numberIn(row.left, -1e5, 1e5, place(kPictureEffects, r, QStringLiteral("left")));
        numberIn(row.top, -1e5, 1e5, place(kPictureEffects, r, QStringLiteral("top")));
        numberIn(row.opacity, 1, 100, place(kPictureEffects, r, QStringLiteral("opacity")));
    }
}

// Every path a row holds is listed once under "files", and every listed file is one a row
// holds; a referenced path that exists must be a regular file, not a folder or a device.
void checkReferences(const AlbumModel& album, const QList<AlbumFileEntry>& files)
{
    // Paths are compared as exact strings, so a path spelled two ways counts as two different
    // files.
    QSet<QString> listed, used;
    for (const AlbumFileEntry& entry : files)
        listed.insert(entry.path);
    forEachReferencedFile(album, [&](ReferenceKind kind, const QString& path) {
        if (!listed.contains(path))
            fail(QStringLiteral("%1“%2”没有列在“files”中").arg(referenceKindName(kind), path));
        const QFileInfo info(path);
        // A path that no longer exists passes here; only an existing path that is not a regular
        // file is refused. relocate then gets its chance to find a missing file.
        if (info.exists() && !info.isFile())
            fail(QStringLiteral("%1“%2”不是普通文件（是文件夹或设备）").arg(referenceKindName(kind), path));
        used.insert(path);
    });
    // The reverse direction: a listed file that no row uses is also a fault, so "files" and the
    // rows must match exactly.
    for (const AlbumFileEntry& entry : files) {
        if (!used.contains(entry.path))
            fail(QStringLiteral("“files”列出的“%1”不属于相册中的任何一行").arg(entry.path));
    }
}

// An album moved together with its files: a file gone from its absolute path is looked for
// at its path relative to the album file.
void relocate(AlbumModel& album, const QList<AlbumFileEntry>& files, const QDir& albumFolder)
{
    QHash<QString, QString> moved;
    for (const AlbumFileEntry& entry : files) {
        // Only entries missing at their absolute path and carrying a relative path are tried. A
        // file still in place is never redirected, even if a copy sits beside the album.
        if (QFileInfo(entry.path).exists() || entry.relativePath.isEmpty())
            continue;
        // For example, an album at /a/album.json that lists /a/pics/x.jpg as "pics/x.jpg", once
        // moved to /b, finds /b/pics/x.jpg.
        const QString candidate = QDir::cleanPath(albumFolder.absoluteFilePath(entry.relativePath));
        if (QFileInfo(candidate).isFile())
            moved.insert(entry.path, candidate);
    }
    if (moved.isEmpty())
        return;
    // Every reference to a moved path is rewritten; paths not in the map keep their value. This
    // runs after checkReferences, so the checks applied to the paths as written in the file.
    forEachReferencedFile(album, [&](ReferenceKind, QString& path) { path = moved.value(path, path); });
}

// One step from each format to the next, each taking the whole document of its version to the
// next version's shape; format N+1 adds the function for N → N+1 here.
using Migration = QJsonObject (*)(QJsonObject);
// There is one slot per version step, indexed by the starting version minus one.
constexpr std::array<Migration, albumSchemaVersion - 1> migrations{};

QJsonObject migrate(QJsonObject top, int fromVersion)
{
    // Each step takes the document one version forward. For a file already at albumSchemaVersion
    // the loop body never runs, and only the version key is set.
    for (int v = fromVersion; v < albumSchemaVersion; ++v)
        top = migrations[std::size_t(v - 1)](std::move(top));
    top.insert(kSchemaVersion, albumSchemaVersion);
    return top;
}

AlbumFileContents decode(const QByteArray& bytes, const QDir& albumFolder)
{
    // Whitespace alone counts as empty, giving a clearer message than the parser's error for such
    // a file.
    if (bytes.trimmed().isEmpty())
        fail(QStringLiteral("文件是空的"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("不是完整的相册文本（第 %1 个字节处：%2），文件可能不完整或已损坏").arg(error.offset).arg(error.errorString()));
    if (!document.isObject())
        fail(QStringLiteral("不是相册文件"));
    QJsonObject top = document.object();
    // A missing or non-string "format" reads as an empty string and is refused with the same
    // message as a wrong one.
    if (top.value(kFormat).toString() != albumFileFormat)
        fail(QStringLiteral("不是相册文件（缺少 \"format\": \"%1\"）").arg(albumFileFormat));
    const QJsonValue versionValue = top.value(kSchemaVersion);
    const double version = versionValue.toDouble(0);
    // The 1e9 bound keeps the later int conversion in range, and the floor test refuses a version
    // such as 1.5.
    if (!versionValue.isDouble() || version < 1 || std::floor(version) != version || version > 1e9)
        fail(QStringLiteral("格式版本“schemaVersion”应为正整数"));
    // A newer file is refused outright rather than read partly, because its keys would fail
    // requireKeys with a less helpful message.
    if (version > albumSchemaVersion)
        fail(QStringLiteral("此相册文件由较新版本（格式 %1）保存，本程序只能打开格式 %2 及以前的相册，请先升级本程序")
                 .arg(qint64(version))
                 .arg(albumSchemaVersion));

    AlbumFileContents contents;
    contents.schemaVersion = int(version);
    top = migrate(std::move(top), contents.schemaVersion);
    // The top-level keys are checked after migration, against the current shape, so older files
    // need not carry keys that were added later.
    requireKeys(top, {kFormat, kSchemaVersion, kWrittenBy, kSettings, kPhotos, kMusic, kLyrics, kKaraoke, kTextEffects, kPictureEffects, kFiles},
                QString());
    contents.writtenBy = stringAt(top, kWrittenBy, QString());

    AlbumModel& album = contents.album;
    album.settings = settingsFromJson(top);
    album.photos = tableFromJson<PhotoRecord>(top, kPhotos);
    album.music = tableFromJson<MusicRecord>(top, kMusic);
    album.lyrics = tableFromJson<LyricsRecord>(top, kLyrics);
    album.karaoke = tableFromJson<KaraokeStyleRecord>(top, kKaraoke);
    album.textEffects = tableFromJson<TextEffectRecord>(top, kTextEffects);
    album.pictureEffects = tableFromJson<PictureEffectRecord>(top, kPictureEffects);
    // Only these four tables are checked for distinct sequence numbers.
    requireDistinctSeq(album.photos, kPhotos);
    requireDistinctSeq(album.music, kMusic);
    requireDistinctSeq(album.lyrics, kLyrics);
    requireDistinctSeq(album.karaoke, kKaraoke);
    checkNumbers(album);
    // The "files" list is read after the tables, because checkReferences needs both the rows and
    // the list.
    contents.files = filesFromJson(top);
    checkReferences(album, contents.files);
    relocate(album, contents.files, albumFolder);
    return contents;
}

}  // namespace

QList<AlbumFileEntry> albumFileEntries(const AlbumModel& album, const QString& albumFolder)
{
    // Relative paths are taken from this folder. relativeFilePath may return a path climbing out
    // with "..", which relocate later resolves against the new folder.
    const QDir folder(albumFolder);
    QList<AlbumFileEntry> files;
    QSet<QString> seen;
    forEachReferencedFile(album, [&](ReferenceKind, const QString& path) {
        // A path used by several rows gets one entry, which filesFromJson's duplicate check
        // requires.
        if (seen.contains(path))
            return;
        seen.insert(path);
        files.append({path, folder.relativeFilePath(QFileInfo(path).absoluteFilePath()), stampFile(path)});
    });
    return files;
}

QByteArray albumFileText(const AlbumModel& album, const QList<AlbumFileEntry>& files)
{
    // Every key written here is one that decode requires at the top level, and it requires no
    // other.
    const QJsonObject top{
        {kFormat, albumFileFormat},
        {kSchemaVersion, albumSchemaVersion},
        {kWrittenBy, QStringLiteral(XC_PROGRAM_VERSION)},
        {kSettings, settingsToJson(album.settings)},
        {kPhotos, tableToJson(album.photos)},
        {kMusic, tableToJson(album.music)},
        {kLyrics, tableToJson(album.lyrics)},
        {kKaraoke, tableToJson(album.karaoke)},
        {kTextEffects, tableToJson(album.textEffects)},
        {kPictureEffects, tableToJson(album.pictureEffects)},
        {kFiles, filesToJson(files)},
    };
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

Status writeAlbumFile(const AlbumModel& album, const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return Status::failure(saveFailure(path, QStringLiteral("这是一个文件夹")));
    // The relative paths are computed against the folder the album file will sit in, not the
    // current folder.
    const QByteArray text = albumFileText(album, albumFileEntries(album, target.absolutePath()));
    // The new text goes to a temporary file beside the old one and replaces it only once it is
    // complete, so a full disk or a lost write never leaves half an album behind.
    // Unbuffered: a buffered QFileDevice reports a short write at a file size limit as a whole
    // one, and the commit would then put a truncated album in place of the old.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(saveFailure(path, file.errorString()));
    // A short write with no recorded error is reported as a full disk or a size limit. Cancelling
    // discards the temporary file, so the old album stays intact.
    if (file.write(text) != text.size()) {
        const QString why = file.error() == QFileDevice::NoError ? QStringLiteral("磁盘空间不足或文件大小超出限制") : file.errorString();
        file.cancelWriting();
        return Status::failure(saveFailure(path, why));
    }
    // commit is the step that replaces the old file. If it fails, the old file is kept and its
    // error is reported.
    if (!file.commit())
        return Status::failure(saveFailure(path, file.errorString()));
    return Status::success();
}

Result<AlbumFileContents> readAlbumFileContents(const QString& path)
{
    using R = Result<AlbumFileContents>;
    const auto refuse = [&path](const QString& why) {
        return R::failure(QStringLiteral("无法打开相册文件“%1”：%2。").arg(QDir::toNativeSeparators(path), why));
    };
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QStringLiteral("文件不存在"));
    if (!info.isFile())
        return refuse(QStringLiteral("这不是一个普通文件（是文件夹或设备）"));
    // Checked before opening, so a large wrong file is refused without reading it.
    if (info.size() > largestAlbumFile)
        return refuse(QStringLiteral("文件太大（%1 字节），不是相册文件").arg(info.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // readAll, not read(limit): the latter reserves the whole limit before reading a byte.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    // Checked again after the read, because the file may have grown between the size check and the
    // read.
    if (bytes.size() > largestAlbumFile)
        return refuse(QStringLiteral("文件太大（%1 字节），不是相册文件").arg(bytes.size()));
    // Only Fault is caught. decode reports every content problem this way, and refuse prefixes the
    // path to each one.
    try {
        return R::success(decode(bytes, info.absoluteDir()));
    } catch (const Fault& fault) {
        return refuse(fault.what);
    }
}

Result<AlbumModel> readAlbumFile(const QString& path)
{
    // Keeps only the album; the file list and writtenBy that the contents also carry are dropped.
    Result<AlbumFileContents> contents = readAlbumFileContents(path);
    if (!contents.ok())
        return Result<AlbumModel>::failure(contents.error());
    return Result<AlbumModel>::success(std::move(contents.value().album));
}

}  // namespace xc
