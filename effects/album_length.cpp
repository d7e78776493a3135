/*
 * Decides the album's length and timeline before a render. `planAlbum` builds the template
 * instances, takes the intro frames and picks one of two planners. `planPhotoLength` derives the
 * frame budget from the templates and fits the songs to it. `planMusicLength` derives it from the
 * songs and fills the photo area with templates, cutting them to fit. Both lay the songs out
 * through `layOutSongs`, and the remaining functions read or set the three length options.
 */
#include "effects/album_length.h"

#include "core/album_model.h"
#include "audio/music_lyrics_deletion.h"
#include "core/keywords.h"

namespace xc {

namespace {

// Unparsable text gives 0 and negatives are clamped to 0, so a bad frame count never moves later
// songs back.
qint64 framesOf(const QString& text) { return qMax<qint64>(0, text.toLongLong()); }

qint64 songFramesTotal(const AlbumModel& model)
{
    qint64 total = 0;
    for (const MusicRecord& song : model.music)
        total += framesOf(song.frames);
    return total;
}

// The songs back to back from frame 0; with `repeat`, again from the first until `cover` frames
// are covered (songs of 0 frames cannot cover anything, so they play once).
void layOutSongs(const AlbumModel& model, qint64 cover, bool repeat, AlbumPlan& plan)
{
    const qint64 onePass = songFramesTotal(model);
    qint64 start = 0;
    // do-while lays every song out at least once; onePass > 0 stops endless repeats of zero-frame
    // songs. Songs of 300 and 200 frames with cover 1200 start at 0, 300, 500, 800, 1000 and 1300,
    // and the end is cut.
    do {
        for (qsizetype row = 0; row < model.music.count(); ++row) {
            const qint64 frames = framesOf(model.music[row].frames);
            plan.songs.append(SongSpan{int(row), start, frames});
            plan.audioFiles.append(model.music[row].path);
            start += frames;
        }
    } while (repeat && onePass > 0 && start < cover);
}

void planPhotoLength(const AlbumModel& model, AlbumPlan& plan)
{
    qint64 templateFrames = 0;
    for (const RenderTemplateRecord& instance : plan.instances) {
        plan.renderTemplates.append(PlannedTemplate{instance, -1});
        templateFrames += framesOf(instance.frames);
    }
    // Templates of 900 and 600 frames with a 250-frame intro give a budget of 250 + 1500 + 100 =
    // 1850; the closing template is due at 1500, a count that leaves the intro out.
    plan.frameBudget = plan.introFrames + templateFrames + closingAllowanceFrames;
    plan.closingStartFrame = templateFrames;
    if (!model.music.isEmpty()) {
        // When the music follows the intro, the songs need to cover only the frames after it.
        layOutSongs(model, plan.frameBudget - (plan.musicAfterIntro ? plan.introFrames : 0), model.settings.loopMusic, plan);
        plan.truncateAudio = true;
    }
}

void planMusicLength(const AlbumModel& model, AlbumPlan& plan)
{
    const qint64 musicFrames = qMax<qint64>(songFramesTotal(model), closingAllowanceFrames);
    // Songs of 2000 frames with a 250-frame intro give 2250 if the music follows the intro, else
    // max(2000, 350) = 2000. Either way photoArea below is never negative.
    plan.frameBudget = plan.musicAfterIntro ? plan.introFrames + musicFrames : qMax(musicFrames, plan.introFrames + closingAllowanceFrames);
    const qint64 photoArea = plan.frameBudget - plan.introFrames - closingAllowanceFrames;
    qint64 onePass = 0;
    for (const RenderTemplateRecord& instance : plan.instances)
        onePass += framesOf(instance.frames);

    qint64 used = 0;
    bool again = true;
    // `again` is checked after each full pass. With a photo area of 1650 and templates of 900 and
    // 600, the plan plays 900 and 600, then, with loop-pictures on, 150 cut from the first; with
    // it off, the closing template starts at 1500.
    while (again && used < photoArea && onePass > 0) {
        for (const RenderTemplateRecord& instance : plan.instances) {
            const qint64 frames = qMin(framesOf(instance.frames), photoArea - used);
            if (frames <= 0)
                continue;
            plan.renderTemplates.append(PlannedTemplate{instance, int(frames)});
            used += frames;
            if (used >= photoArea)
                break;
        }
        again = model.settings.loopPictures;
    }
    plan.closingStartFrame = used;
    // The songs set the budget here, so they are laid out once, without repeats.
    layOutSongs(model, plan.frameBudget, false, plan);
    plan.truncateAudio = true;
}

}  // namespace

void prepareAlbumLengthDialog(const AlbumModel& model, AlbumSettings& options)
{
    if (model.music.isEmpty())
        resetAlbumLengthOptions(options);
}

bool applyAlbumLengthOptions(AlbumSettings& settings, const AlbumSettings& options)
{
    // Only the three length options are compared and copied; any other field of `options` is
    // ignored.
    if (settings.syncMode == options.syncMode && settings.loopMusic == options.loopMusic
        && settings.loopPictures == options.loopPictures)
        return false;
    settings.syncMode = options.syncMode;
    settings.loopMusic = options.loopMusic;
    settings.loopPictures = options.loopPictures;
    return true;
}

void choosePhotoLengthRule(AlbumSettings& settings)
{
    settings.syncMode = kw::syncPhotos;
    settings.loopPictures = false;
}

void chooseMusicLengthRule(AlbumSettings& settings) { settings.syncMode = kw::syncMusic; }

// Any syncMode other than the music keyword, an empty one included, means the photo-length rule.
bool photoLengthRule(const AlbumSettings& settings) { return settings.syncMode != kw::syncMusic; }

bool albumFollowsMusic(const AlbumModel& model) { return !photoLengthRule(model.settings) && !model.music.isEmpty(); }

AlbumPlan planAlbum(const AlbumModel& model, const Workspace& workspace)
{
    AlbumPlan plan;
    plan.instances = buildTemplateInstances(model, workspace);
    // Intro frames count only when an intro video is set.
    if (!model.settings.introVideo.isEmpty()) {
        plan.introFrames = model.settings.introFrames;
        plan.musicAfterIntro = !model.settings.musicFromStart;
    }
    if (albumFollowsMusic(model))
        planMusicLength(model, plan);
    else
        planPhotoLength(model, plan);
    return plan;
}

}  // namespace xc
