/*
 * Renders three small albums to AVI at 320×176 and compares one SHA-1 over every composed frame
 * with a hex digest recorded for each case, so any change to how frames are composed shows up as a
 * changed digest. Each case's build function fills a fresh RenderAlbum, and may write files into
 * the temporary directory. albumRows flattens every table a render reads into text before and
 * after the run, to check that rendering leaves the album's rows as they were. FrameDigest is the
 * listener that feeds the hash.
 */
#include "render/render_job.h"

#include "audio/lyric_styles.h"
#include "core/keywords.h"
#include "effects/picture_effects.h"
#include "effects/text_effects.h"
#include "tests/render/render_fixture.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace xc {
namespace {

using test::RenderAlbum;

// One digest over every composed frame, in order.
struct FrameDigest : RenderListener {
    QCryptographicHash hash{QCryptographicHash::Sha1};
    qint64 frames = 0;

    void frameComposed(qint64, const QImage& frame) override
    {
        // Converting to RGB32 keeps the digest independent of the format the frame arrives in;
        // each scanline adds only width × 4 bytes, so any padding at the end of a line is not
        // hashed.
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            hash.addData(QByteArrayView(rgb.constScanLine(y), rgb.width() * 4));
        ++frames;
    }
};

// Every row of the tables a render reads, as text.
QStringList albumRows(const AlbumModel& model)
{
    QStringList rows;
    // A generic lambda, so any table offering count and values(row) can be listed. The table name
    // prefix keeps equal rows from different tables apart.
    const auto add = [&rows](const auto& table, const char* name) {
        for (qsizetype row = 0; row < table.count(); ++row)
            rows << QString::fromLatin1(name) + QLatin1Char(':') + table.values(row).join(QLatin1Char('|'));
    };
    add(model.photos, "photos");
    add(model.music, "music");
    add(model.lyrics, "lyrics");
    add(model.karaoke, "karaoke");
    add(model.textEffects, "text");
    add(model.pictureEffects, "picture");
    // All three template lists share one prefix; their order in the list still separates them.
    for (const TemplateList* list : {&model.landscapeTemplates, &model.portraitTemplates, &model.advancedTemplates})
        add(*list, "template");
    return rows;
}

void addCaption(AlbumModel& model, const char* text, const char* second, const char* motion, const char* colour)
{
    TextEffectDraft draft;
    draft.text = QString::fromUtf8(text);
    draft.second = QString::fromLatin1(second);
    draft.motionName = QString::fromUtf8(motion);
    draft.colorValue = QString::fromLatin1(colour);
    draft.fontSize = QStringLiteral("20");
    // A fatal failure here returns only from this helper, and the test goes on with the failure
    // recorded.
    ASSERT_TRUE(addTextEffect(model.textEffects, draft).ok());
}

struct ChecksumCase {
    const char* name;
    // Takes the temporary directory so that files the case writes stay in place for the whole
    // render.
    std::function<void(RenderAlbum&, const QTemporaryDir&)> build;
    const char* digest;  // recorded from the render before the overlay state left the album
};

const QColor dark(20, 40, 60);

// The frames of a small table of albums stay exactly as they were recorded, and a render leaves
// the album's rows as it found them (the overlays keep their on/off state themselves).
TEST(RenderChecksumTest, AlbumsRenderTheRecordedFramesAndStayUnchanged)
{
    const QList<ChecksumCase> cases = {
        {"photos only",
         [](RenderAlbum& album, const QTemporaryDir&) {
             album.addTemplate(30, {}, true);
             album.addTemplate(30, dark);
             album.writeClosing(40);
         },
         "59aea078c721b8c12097de9c249f2ae86885bf87"},
        {"song with LRC and KSC",
         [](RenderAlbum& album, const QTemporaryDir&) {
             album.addTemplate(30, dark);
             album.addTemplate(30, {}, true);
             album.writeClosing(60);
             album.addSong(5);
             album.addLyrics(QStringLiteral("[00:01.00]Line one\n[00:03.00]第三秒的歌词\n"), 0);
             album.addKaraoke(QStringLiteral("karaoke.add('00:01.000', '00:03.000', '我爱[you]', '500,500,1000');\n"));
         },
         "a1f24c2a51b8b82cbbcb6bde66d30c2074c8de4a"},
        {"text and picture effects",
         [](RenderAlbum& album, const QTemporaryDir& dir) {
             album.addTemplate(30, dark);
             album.addTemplate(30, {}, true);
             album.writeClosing(60);
             addCaption(album.model, "第一条字幕 Hello", "01", "从1/2左向1/2右(横)", "65535");
             addCaption(album.model, "开头 Start", "00", "从1/2上向1/2下(竖)", "16711935");
             addCaption(album.model, "第三条 Third", "03", "从1/3左上向1/3右上(横)", "16776960");
             // Left half green and right half transparent, as in the picture effect test of the
             // render job, so alpha handling is part of the digest.
             QImage picture(100, 100, QImage::Format_ARGB32);
             picture.fill(Qt::transparent);
             for (int y = 0; y < 100; ++y)
                 for (int x = 0; x < 50; ++x)
                     picture.setPixelColor(x, y, Qt::green);
             const QString file = dir.filePath(QStringLiteral("花.png"));
             ASSERT_TRUE(picture.save(file));
             // The same picture twice: at (100, 100) from 1 s for 2 s, and at (1000, 100) from 2 s
             // for 3 s at opacity 50.
             ASSERT_TRUE(addPictureEffect(album.model.pictureEffects, {file, 1.0, 2.0, QRect(100, 100, 200, 200), 100}).ok());
             ASSERT_TRUE(addPictureEffect(album.model.pictureEffects, {file, 2.0, 3.0, QRect(1000, 100, 200, 200), 50}).ok());
         },
         "6080bfc92986cac8168772f3d413179eaadde0a2"},
    };
    for (const ChecksumCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderAlbum album;
        QTemporaryDir dir;
        c.build(album, dir);
        // The output kind is set after build, so every case renders to the same AVI path and size.
        album.model.settings.outputKind = kw::kindAvi;
        // Taken before the job exists, so changes made by constructing the job or by running it
        // both show up in the comparison at the end.
        const QStringList before = albumRows(album.model);

        FrameDigest digest;
        RenderJob job(album.model, album.workspace(),
                      RenderRequest{dir.filePath(QStringLiteral("album.avi")), QSize(320, 176), lyricsType::both});
        job.setListener(&digest);
        const RenderResult result = job.run();
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_TRUE(job.errorLog().lines().isEmpty()) << job.errorLog().lines().join('\n').toStdString();
        EXPECT_GT(digest.frames, 100);
        EXPECT_EQ(digest.hash.result().toHex().toStdString(), c.digest);
        // Compared as one joined string, so a failure prints both full row listings.
        EXPECT_EQ(albumRows(album.model).join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
    }
}

}  // namespace
}  // namespace xc
