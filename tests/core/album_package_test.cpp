/*
 * Tests album packages. writeAlbumPackage zips the album file at the top level together with one
 * copy of each distinct referenced file, and leaves no file behind on failure or cancel.
 * unpackAlbumPackage extracts into a folder, rewrites the album's paths to the copies and gives
 * clashing names distinct ones. If the folder already holds an album it unpacks into a new
 * subfolder instead of overwriting. Crafted or damaged packages are checked first and refused
 * before any file or folder is made.
 */
#include "core/album_document.h"
#include "core/album_file.h"
#include "core/album_package.h"
#include "core/album_references.h"
#include "core/package_unpacking.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <sys/stat.h>

namespace xc {
namespace {

using test::writeFile;

// Deterministic bytes from the index and seed, so runs repeat exactly and different seeds give
// files with different contents.
QByteArray noise(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed) ^ (i >> 7));
    return bytes;
}

// An album using every kind of file, two photos of one name in different folders, and one photo
// used twice.
AlbumModel albumWithFiles(const QString& folder)
{
    // Two photos with one base name in different folders, one with an upper-case extension, so
    // their names clash inside the package.
    writeFile(folder + "/2024/春节.jpg", noise(2 * 1024 * 1024, 1));
    writeFile(folder + "/2025/春节.JPG", noise(1000, 2));
    writeFile(folder + "/songs/甜蜜蜜.mp3", noise(5000, 3));
    writeFile(folder + "/songs/甜蜜蜜.lrc", "[00:01.00]甜蜜蜜\n");
    writeFile(folder + "/songs/甜蜜蜜.ksc", "karaoke");
    writeFile(folder + "/effects/heart.png", noise(300, 4));
    writeFile(folder + "/intro.mp4", noise(4000, 5));

    AlbumModel album;
    PhotoRecord photo;
    photo.width = "4000";
    photo.height = "3000";
    // Rows 1 and 3 share a path, so the package stores that file once.
    for (const auto& [seq, path] : {std::pair{"1", "/2024/春节.jpg"}, {"2", "/2025/春节.JPG"}, {"3", "/2024/春节.jpg"}}) {
        photo.seq = seq;
        photo.path = folder + path;
        photo.name = "春节";
        album.photos.append(photo);
    }
    album.music.append({"1", "甜蜜蜜", ".mp3", folder + "/songs/甜蜜蜜.mp3", "03:25", "5125", "1", "甜蜜蜜"});
    album.lyrics.append({"1", "甜蜜蜜", ".lrc", folder + "/songs/甜蜜蜜.lrc", "1", "甜蜜蜜", "红色", "255", "20", "黑体", "T", "F",
                         "F", "juzhong", "xiamian"});
    album.karaoke.append({"1", "甜蜜蜜", "白色", "红色", "宋体", "24", "T", "F", "F", folder + "/songs/甜蜜蜜.ksc", "16777215", "255",
                          "fanti"});
    album.pictureEffects.append({"1", "2.5", "7.5", "tingzhi", "heart.png", "1", folder + "/effects/heart.png", "10", "-20", "300",
                                 "200", "80"});
    album.settings.introVideo = folder + "/intro.mp4";
    album.settings.introFrames = 125;
    return album;
}

// Paths in the order forEachReferencedFile visits them. The tests match originals to copies by
// index, so the order must be the same for both albums.
QStringList referencedPaths(const AlbumModel& album)
{
    QStringList paths;
    forEachReferencedFile(album, [&](ReferenceKind, const QString& path) { paths << path; });
    return paths;
}

// The overload with a mutable path clears every reference, so comparisons ignore where the files
// are.
AlbumModel withoutPaths(AlbumModel album)
{
    forEachReferencedFile(album, [](ReferenceKind, QString& path) { path.clear(); });
    return album;
}

// Hidden and system entries are listed too, so a leftover temporary file cannot hide.
QStringList everythingIn(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        names << dir.relativeFilePath(info.filePath());
    return names;
}

struct PackageTest : ::testing::Test {
    QTemporaryDir dir;
    QString at(const QString& relative) const { return dir.filePath(relative); }
};

TEST_F(PackageTest, UnpackedPackageOpensAsTheAlbumWithItsOwnCopies)
{
    const AlbumModel album = albumWithFiles(at("source"));
    const QString package = at("out/旅行.xcpack");
    QDir().mkpath(at("out"));
    // noProgress reports nothing and never cancels.
    const Status written = writeAlbumPackage(album, package, noProgress());
    ASSERT_TRUE(written.ok()) << written.error().toStdString();
    EXPECT_EQ(everythingIn(at("out")), QStringList{"旅行.xcpack"});

    // Compressed media is stored as it is; text is deflated.
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(za, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(za, "photos/春节.jpg", 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
    ASSERT_EQ(zip_stat(za, "旅行.xcalbum", 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(zip_get_num_entries(za, 0), 8);  // the album and seven distinct files
    zip_discard(za);

    const Result<QString> unpacked = unpackAlbumPackage(package, at("elsewhere/旅行"));
    ASSERT_TRUE(unpacked.ok()) << unpacked.error().toStdString();
    EXPECT_EQ(unpacked.value(), at("elsewhere/旅行/旅行.xcalbum"));
    const Result<AlbumModel> opened = readAlbumFile(unpacked.value());
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    // Apart from paths, the unpacked album equals the original.
    EXPECT_EQ(differingParts(withoutPaths(album), withoutPaths(opened.value())), AlbumParts{});
    const QStringList originals = referencedPaths(album), copies = referencedPaths(opened.value());
    ASSERT_EQ(copies.size(), originals.size());
    // Each copy lies under the destination folder and has the original's bytes.
    for (qsizetype i = 0; i < copies.size(); ++i) {
        EXPECT_TRUE(copies[i].startsWith(at("elsewhere/旅行/"))) << copies[i].toStdString();
        EXPECT_EQ(test::readFile(copies[i]), test::readFile(originals[i])) << copies[i].toStdString();
    }
    // The clashing names were made distinct; the photo used twice is packed once.
    EXPECT_EQ(copies.mid(0, 3), QStringList({at("elsewhere/旅行/photos/春节.jpg"), at("elsewhere/旅行/photos/春节 (2).JPG"),
                                             at("elsewhere/旅行/photos/春节.jpg")}));

    // Unpacked again over the first copy, which is kept as it was: the second goes beside it.
    writeFile(at("elsewhere/旅行/photos/春节.jpg"), "edited");
    // The folder already holds the first unpack, so the second goes into a subfolder named after
    // the package.
    const Result<QString> again = unpackAlbumPackage(package, at("elsewhere/旅行"));
    ASSERT_TRUE(again.ok()) << again.error().toStdString();
    EXPECT_EQ(again.value(), at("elsewhere/旅行/旅行/旅行.xcalbum"));
    // The user's edit to the first copy survives.
    EXPECT_EQ(test::readFile(at("elsewhere/旅行/photos/春节.jpg")), "edited");
    EXPECT_EQ(test::readFile(at("elsewhere/旅行/旅行/photos/春节.jpg")), test::readFile(originals[0]));
}

TEST_F(PackageTest, MissingFilesOrAFullDiskLeaveNoPackage)
{
    // An older package at the target shows that each failure below leaves it untouched.
    AlbumModel album = albumWithFiles(at("source"));
    QDir().mkpath(at("out"));
    const QString package = at("out/相册.xcpack");
    writeFile(package, "older package");

    // With the lyrics file gone the write fails, and the message names that file.
    QFile::remove(at("source/songs/甜蜜蜜.lrc"));
    const Status missing = writeAlbumPackage(album, package, noProgress());
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(at("source/songs/甜蜜蜜.lrc"))) << missing.error().toStdString();
    EXPECT_EQ(test::readFile(package), "older package");
    // The lyrics are dropped so that the next cases fail only for the reason each one sets up.
    album.lyrics.clear();

    // A full disk: the file system takes no more than half of the package.
    const Status full = [&] {
        // 1 MiB is less than the 2 MiB photo alone.
        const test::FileSizeLimit limit(1024 * 1024);
        return writeAlbumPackage(album, package, noProgress());
    }();
    ASSERT_FALSE(full.ok());
    EXPECT_TRUE(full.error().contains(package)) << full.error().toStdString();
    EXPECT_EQ(test::readFile(package), "older package");
    EXPECT_EQ(everythingIn(at("out")), QStringList{"相册.xcpack"});  // no temporary file left behind

    // A cancel is no package either.
    struct Cancelled : Progress {
        bool isCancelled() const override { return true; }
    } cancelled;
    EXPECT_FALSE(writeAlbumPackage(album, package, cancelled).ok());
    EXPECT_EQ(everythingIn(at("out")), QStringList{"相册.xcpack"});
    EXPECT_EQ(test::readFile(package), "older package");
}

// ---- Packages made by hand ----------------------------------------------------------------

struct ZipEntry {
    // Raw bytes, written to the archive as given.
    QByteArray name;
    QByteArray data;
    // Stored as the Unix file type in the entry's external attributes, so a symbolic link can be
    // made.
    mode_t type = S_IFREG;
};

// The album entry is an empty JSON object; every case below expects a refusal caused by something
// else.
const QByteArray albumText = "{}";

// Entries are stored uncompressed, so names and data appear verbatim in the file for patch to
// find.
void makeZip(const QString& path, const QList<ZipEntry>& entries)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const ZipEntry& entry : entries) {
        // With freep 0 libzip does not own the buffer, which must outlive zip_close; entries is
        // held by reference until then.
        zip_source_t* source = zip_source_buffer(za, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index = zip_file_add(za, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name.constData();
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // The mode goes in the upper 16 bits of the external attributes, with 0777 permissions
        // added.
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(entry.type | 0777) << 16);
    }
    // zip_close writes the archive; on failure zip_strerror gives the reason.
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

// Rewrites bytes of a finished package (names in its headers, stored data) as no writer would.
void patch(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = test::readFile(path);
    ASSERT_TRUE(bytes.contains(from));
    // QByteArray::replace changes every occurrence, so a name in both the local and the central
    // header is rewritten. Both uses keep the length, which keeps every offset valid.
    writeFile(path, bytes.replace(from, to));
}

TEST_F(PackageTest, HostilePackagesAreRefusedBeforeAnythingIsWritten)
{
    const ZipEntry album{"a.xcalbum", albumText};
    const struct {
        const char* what;
        QList<ZipEntry> entries;
        std::function<void(const QString&)> tamper;
        QString told;
        // A default of 1 TiB means only the free-space case is limited.
        qint64 freeBytes = 1LL << 40;
    } cases[] = {
        {"parent folder", {album, {"../x.jpg", "x"}}, {}, "../x.jpg"},
        {"deep parent folder", {album, {"photos/../../x.jpg", "x"}}, {}, "photos/../../x.jpg"},
        {"absolute path", {album, {"/tmp/x.jpg", "x"}}, {}, "/tmp/x.jpg"},
        {"drive letter", {album, {"C:/x.jpg", "x"}}, {}, "C:/x.jpg"},
        {"backslash", {album, {"photos\\..\\..\\x.jpg", "x"}}, {}, "x.jpg"},
        {"symbolic link", {album, {"photos", "/etc", S_IFLNK}}, {}, "链接"},
        {"duplicate name", {album, {"photos/a.jpg", "1"}, {"photos/b.jpg", "2"}},
         [](const QString& path) { patch(path, "photos/b.jpg", "photos/a.jpg"); }, "两次"},
        {"file and folder of one name", {album, {"photos", "1"}, {"photos/a.jpg", "2"}}, {}, "既是文件又是文件夹"},
        {"two albums", {album, {"b.xcalbum", albumText}}, {}, "不止一个相册文件"},
        {"no album", {{"photos/a.jpg", "x"}}, {}, "没有相册文件"},
        {"album not at the top", {{"photos/a.xcalbum", albumText}}, {}, "不在包的最上层"},
        {"larger than the free space", {album, {"photos/a.jpg", QByteArray(4000, 'x')}}, {}, "只剩", 4000},
        {"damaged data", {album, {"photos/a.jpg", "good photo bytes"}},
         [](const QString& path) { patch(path, "good photo bytes", "evil photo bytes"); }, "已损坏"},
        {"not a package", {}, [](const QString& path) { writeFile(path, "plain text"); }, "不是完整的相册包"},
    };
    // SCOPED_TRACE names the case in every failure below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString package = at(QStringLiteral("%1.xcpack").arg(QString::fromUtf8(c.what)));
        makeZip(package, c.entries);
        if (c.tamper)
            c.tamper(package);
        // A folder that is there already, with a file of the user's, and one to be made.
        const QString existing = at(QStringLiteral("existing %1").arg(QString::fromUtf8(c.what)));
        writeFile(existing + "/mine.txt", "mine");
        const QString fresh = at(QStringLiteral("fresh %1/album").arg(QString::fromUtf8(c.what)));
        for (const QString& folder : {existing, fresh}) {
            // Each package is tried against a folder that exists and one that does not, with an
            // explicit free-space figure. For the free-space case 4000 + 2 bytes exceed 4000.
            const Result<QString> unpacked = unpackAlbumPackage(package, folder, c.freeBytes, noProgress());
            ASSERT_FALSE(unpacked.ok());
            EXPECT_TRUE(unpacked.error().contains(c.told)) << unpacked.error().toStdString();
            EXPECT_TRUE(unpacked.error().contains(package)) << unpacked.error().toStdString();
        }
        // The existing folder still holds only the user's file.
        EXPECT_EQ(everythingIn(existing), QStringList{"mine.txt"});
        // Not even the new folder's parent was made.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(fresh).absolutePath()));
        // "../x.jpg" from the existing folder would land here in the test root.
        EXPECT_FALSE(QFileInfo::exists(at("x.jpg")));
    }
}

}  // namespace
}  // namespace xc
