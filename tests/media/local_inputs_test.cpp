#include "audio/karaoke_rows.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "core/album_model.h"
#include "effects/picture_effects.h"
#include "media/intro_video.h"
#include "media/song_pcm_decoder.h"
#include "photos/photo_probe.h"
#include "tests/conversion/test_video.h"
#include "tests/photos/jpeg_fixtures.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace xc;

namespace {

// Opens one kind of input by a name as the album or the user gives it; the notice when refused.
using Attempt = std::function<QString(const QString& name)>;

// Empty on success and the error otherwise, the same form as the other attempts' notices.
QString noticeOf(const Status& status) { return status.ok() ? QString() : status.error(); }

// Every way a name reaches a reader; each case names a real file in its own folder, "a:b.<ext>".
struct Input {
    const char* kind;
    const char* ext;
    Attempt attempt;
};

// The lambdas capture tree by reference, so the list must not outlive it.
QList<Input> inputs(const xc::test::TestTree& tree)
{
    return {
        {"song (import)", "mp3",
         [&tree](const QString& name) {
             AlbumModel model;
             return importMusic(model, tree.workspace(), {name}).notice();
         }},
        {"song (render)", "mp3",
         [](const QString& name) {
             auto decoder = SongPcmDecoder::open(name, 44100, 2);
             return decoder.ok() ? QString() : decoder.error();
         }},
        {"lyrics", "lrc",
         [&tree](const QString& name) {
             AlbumModel model;
             return importLyrics(model, tree.workspace(), {name}).notice();
         }},
        {"karaoke script", "ksc",
         [](const QString& name) {
             AlbumModel model;
             return importKaraokeScripts(model, {name}).notice();
         }},
        {"intro video (probe)", "avi",
         [](const QString& name) {
             const auto info = probeIntroVideo(name);
             return info.ok() ? QString() : info.error();
         }},
        {"intro video (render)", "avi",
         [](const QString& name) {
             const auto reader = IntroVideoReader::open(name, QSize(320, 180));
             return reader.ok() ? QString() : reader.error();
         }},
        {"picture effect", "png",
         [](const QString& name) {
             PictureEffectTable table;
             PictureEffectDraft draft;
             draft.path = name;
             return noticeOf(addPictureEffect(table, draft));
         }},
        {"photo", "jpg",
         [](const QString& name) {
             const auto row = probeStagingRow(name, 1);
             return row.ok() ? QString() : row.error();
         }},
    };
}

// Writes a small valid file for the extension: a copied MP3, a generated video, an 8×8 PNG, a
// JPEG, one timed lyric line, and an empty file for any other extension, such as the karaoke
// script.
void writeInput(const QString& path, const QString& ext)
{
    if (ext == "mp3")
        ASSERT_TRUE(QFile::copy(xc::test::sourcePath("tests/audio/data/cbr_info.mp3"), path));
    else if (ext == "avi")
        ASSERT_FALSE(xc::test::writeTestVideo(path, 5, QSize(64, 48), Qt::red, Qt::blue).isEmpty());
    else if (ext == "png")
        ASSERT_TRUE(QImage(8, 8, QImage::Format_ARGB32).save(path, "PNG"));
    else if (ext == "jpg") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xc::test::quadrantJpeg({64, 48}));
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ext == "lrc" ? "[00:01.00]x\n" : "");
    }
}

// Restores the current folder, which relative names count from.
class CurrentFolder {
public:
    // Saves the current folder before changing into the given one, and the destructor returns to
    // it.
    explicit CurrentFolder(const QString& folder) : m_before(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(m_before); }

private:
    QString m_before;
};

// A local port that counts connections and closes each at once, so a reader that did connect
// fails fast instead of waiting for an answer.
class CountingListener {
public:
    // The zeroed port asks the system for a free loopback port, and getsockname reads back the
    // port it chose. If any step fails the port stays 0, which the test asserts against.
    CountingListener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(m_socket, 4) == 0
            && getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            // Accepts until accept fails, which shutdown in the destructor causes.
            for (int client; (client = accept(m_socket, nullptr, nullptr)) >= 0;) {
                ++m_connections;
                close(client);
            }
        });
    }
    ~CountingListener()
    {
        shutdown(m_socket, SHUT_RDWR);  // ends the waiting accept
        // Joins before closing, so the thread no longer uses the socket when it is closed.
        m_thread.join();
        close(m_socket);
    }
    int port() const { return m_port; }
    int connections() const { return m_connections; }

private:
    int m_socket = socket(AF_INET, SOCK_STREAM, 0);
    int m_port = 0;
    // Atomic because the listener thread increments it while the test thread reads it.
    std::atomic<int> m_connections = 0;
    std::thread m_thread;
};

}  // namespace

TEST(LocalInputs, ProtocolNamesAreRefusedAndAColonInAFileNameIsKept)
{
    xc::test::TestTree tree;
    CountingListener server;
    // A zero port means the listener could not be set up.
    ASSERT_NE(server.port(), 0);

    for (const Input& input : inputs(tree)) {
        const QString ext = QString::fromLatin1(input.ext);
        const QString folder = tree.path(QStringLiteral("inputs/") + input.kind);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/a:b." + ext;
        writeInput(file, ext);
        // Relative names below resolve from this folder; the guard restores the old folder at the
        // end of each pass.
        CurrentFolder current(folder);

        // Each protocol name points at the real file, so a reader that followed it would succeed.
        const QStringList protocolNames{
            QStringLiteral("concat:%1|%1").arg(file),
            QStringLiteral("subfile,,start,0,end,10,,:%1").arg(file),
            QStringLiteral("http://127.0.0.1:%1/x.%2").arg(server.port()).arg(ext),
            QStringLiteral("file:%1").arg(file),
        };
        for (const QString& name : protocolNames)
            EXPECT_FALSE(input.attempt(name).isEmpty()) << input.kind << ": " << qPrintable(name);
        // The relative name "a:b.<ext>" must open, so its colon must not be read as a protocol
        // prefix.
        EXPECT_EQ(input.attempt(QStringLiteral("a:b.") + ext).toStdString(), "") << input.kind << ": relative a:b." << input.ext;
        EXPECT_EQ(input.attempt(file).toStdString(), "") << input.kind << ": absolute a:b." << input.ext;
    }
    // Any connection at all means some reader followed the http name.
    EXPECT_EQ(server.connections(), 0) << "a reader connected to the network";
}
