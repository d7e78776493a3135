/*
 * Builds three modal settings windows from shared radio-button groups. OtherSettingsWindow writes
 * each choice straight into the document as a mergeable undo step. LyricsTypeWindow and
 * AlbumLengthWindow only edit their own members, which their callers read after exec. Each window
 * ends with a single 确定 button that accepts it.
 */
#include "ui/render/settings_windows.h"

#include "core/album_document.h"
#include "core/album_model.h"
#include "core/keywords.h"
#include "effects/album_length.h"
#include "render/lyrics_type_choice.h"
#include "ui/shell/theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace xc::ui {

namespace {

// Merge keys of the settings' steps; other windows' keys lie elsewhere.
constexpr int settingsStepKey = 100;

using Choices = QList<std::pair<QString, QString>>;  // caption, value

// A titled group of exclusive choices of one text value: checked from `current`, and telling
// `chosen` the choice's value the moment it is chosen.
QGroupBox* choiceGroup(const QString& title, const QString& current, const Choices& choices, QWidget* parent,
                       const std::function<void(const QString&)>& chosen)
{
    // The QButtonGroup, exclusive by default, makes the choices one-of; the group box owns it.
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    for (const auto& [caption, value] : choices) {
        auto* button = new QRadioButton(caption, group);
        // The check is set before the handler is connected, so the initial state sends no choice;
        // a current value that matches no choice leaves every button off.
        button->setChecked(current == value);
        // The init-capture of value is needed because structured bindings cannot be captured by
        // name before C++20.
        QObject::connect(button, &QRadioButton::toggled, group, [chosen, value = value](bool on) {
            // toggled also fires for the button being unchecked; only the newly checked one
            // reports its value.
            if (on)
                chosen(value);
        });
        buttons->addButton(button);
        layout->addWidget(button);
    }
    layout->addStretch();
    return group;
}

QGroupBox* choiceGroup(const QString& title, QString& setting, const Choices& choices, QWidget* parent)
{
    // Writes through a reference, so the setting must outlive the group; both callers pass a
    // member of the window that owns the group.
    return choiceGroup(title, setting, choices, parent, [&setting](const QString& value) { setting = value; });
}

QPushButton* closeButton(QDialog* window, QWidget* parent)
{
    QPushButton* ok = dialogButton(QStringLiteral("确定"), parent);
    // Default button, so Enter accepts the window.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, window, &QDialog::accept);
    return ok;
}

}  // namespace

OtherSettingsWindow::OtherSettingsWindow(AlbumDocument& document, QWidget* parent)
    : FramedDialog(QStringLiteral("其它设置"), parent)
{
    // One row per group: its title, the AlbumSettings member it edits, and its caption/value
    // pairs.
    struct Setting {
        QString title;
        QString AlbumSettings::*field;
        Choices choices;
    };
    // The crop choices use their keyword as both caption and value.
    const QList<Setting> settings{
        {QStringLiteral("电视制式"), &AlbumSettings::tvSystem,
         {{QStringLiteral("PAL制式"), kw::tvPal}, {QStringLiteral("NTSC制式"), kw::tvNtsc}}},
        {QStringLiteral("画质"), &AlbumSettings::quality,
         {{QStringLiteral("一般画质"), kw::qualityNormal}, {QStringLiteral("高清画质"), kw::qualityHigh}}},
        {QStringLiteral("导入照片时，对横照片的剪裁效果   (支持单张照片模板效果)"), &AlbumSettings::landscapeCrop,
         {{kw::landscapeCropFull, kw::landscapeCropFull}, {kw::landscapeCropTemplate, kw::landscapeCropTemplate}}},
        {QStringLiteral("导入照片时，对竖照片的剪裁效果   (支持单张照片模板效果)"), &AlbumSettings::portraitCrop,
         {{kw::portraitCropZoom, kw::portraitCropZoom}, {kw::portraitCropTemplate, kw::portraitCropTemplate}}},
    };
    for (int key = 0; key < settings.size(); ++key) {
        const Setting& setting = settings[key];
        // Each choice is a step of its own at once; choosing again in the same group folds into
        // that step, so trying both values and coming back leaves nothing to undo.
        const QString step = setting.title.section(QLatin1Char(' '), 0, 0).section(QStringLiteral("，"), -1);
        // The current value is read from the document once; later changes go only through
        // document.change.
        bodyLayout()->addWidget(choiceGroup(setting.title, document.album().settings.*setting.field, setting.choices, body(),
                                            [&document, step, key, field = setting.field](const QString& value) {
                                                // The merge key is 100 plus the row, 100 to 103, so
                                                // each group folds into its own step and never into
                                                // another group's.
                                                document.change(step, [&](AlbumModel& album) { album.settings.*field = value; },
                                                                settingsStepKey + key);
                                            }));
    }
    bodyLayout()->addLayout(buttonRow({closeButton(this, body())}));
    setMinimumWidth(560);
}

// Opens on both every time; m_choice is bound to the group and updated as buttons are picked.
LyricsTypeWindow::LyricsTypeWindow(QWidget* parent) : FramedDialog(QStringLiteral("歌词类型选择"), parent), m_choice(lyricsType::both)
{
    setObjectName(QStringLiteral("TForm49"));
    auto* note = new QLabel(lyricsTypeNote, body());
    note->setWordWrap(true);
    bodyLayout()->addWidget(note);
    bodyLayout()->addWidget(choiceGroup(QStringLiteral("歌词类型"), m_choice,
                                        {{QStringLiteral("使用LRC歌词"), lyricsType::lrc},
                                         {QStringLiteral("使用卡拉OK歌词"), lyricsType::karaoke},
                                         {QStringLiteral("两种歌词都使用"), lyricsType::both}},
                                        body()));
    bodyLayout()->addLayout(buttonRow({closeButton(this, body())}));
    setMinimumWidth(460);
}

AlbumLengthWindow::AlbumLengthWindow(const AlbumModel& model, QWidget* parent)
    : FramedDialog(QStringLiteral("相册时长"), parent), m_edited(model.settings)
{
    // Adjusts the copy before any widget reads it, so the initial checks reflect the prepared
    // settings.
    prepareAlbumLengthDialog(model, m_edited);
    AlbumSettings& settings = m_edited;
    auto* rule = new QGroupBox(QStringLiteral("相册长度"), body());
    auto* ruleLayout = new QVBoxLayout(rule);
    auto* photos = new QRadioButton(QStringLiteral("以相片时间长度为准"), rule);
    auto* music = new QRadioButton(QStringLiteral("以音乐时间长度为准"), rule);
    // Both radio buttons share the group box as parent, so Qt keeps them mutually exclusive.
    photos->setChecked(photoLengthRule(settings));
    music->setChecked(!photoLengthRule(settings));
    auto* loopMusic = new QCheckBox(QStringLiteral("以音乐循环播放补充帧频"), rule);
    auto* loopPictures = new QCheckBox(QStringLiteral("以画面循环播放补充帧频"), rule);
    loopMusic->setChecked(settings.loopMusic);
    loopPictures->setChecked(settings.loopPictures);
    // Without songs the album can only take the photos' length.
    music->setEnabled(!model.music.isEmpty());
    loopMusic->setEnabled(!model.music.isEmpty());
    for (QWidget* option : {static_cast<QWidget*>(photos), static_cast<QWidget*>(music), static_cast<QWidget*>(loopMusic),
                            static_cast<QWidget*>(loopPictures)})
        ruleLayout->addWidget(option);
    // Looping the pictures belongs to the music-length rule.
    loopPictures->setEnabled(!photoLengthRule(settings));
    // The handlers capture a reference to m_edited and are owned by this window, so they never
    // outlive it; connecting them after the initial checks keeps those checks from writing back.
    connect(photos, &QRadioButton::toggled, this, [&settings, loopPictures](bool on) {
        if (!on)
            return;
        choosePhotoLengthRule(settings);
        // Unchecking loopPictures fires its own handler below, which clears settings.loopPictures
        // as well.
        loopPictures->setChecked(false);
        loopPictures->setEnabled(false);
    });
    connect(music, &QRadioButton::toggled, this, [&settings, loopPictures](bool on) {
        if (!on)
            return;
        chooseMusicLengthRule(settings);
        // Switching back enables loopPictures but leaves it unchecked.
        loopPictures->setEnabled(true);
    });
    connect(loopMusic, &QCheckBox::toggled, this, [&settings](bool on) { settings.loopMusic = on; });
    connect(loopPictures, &QCheckBox::toggled, this, [&settings](bool on) { settings.loopPictures = on; });

    // The note depends only on whether the album had songs when the window opened.
    auto* note = new QLabel(model.music.isEmpty() ? QStringLiteral("还没有添加音乐：相册的长度由相片决定。")
                                                  : QStringLiteral("相片为准：音乐在画面结束时截止；音乐为准：相册随音乐的长度。"),
                            body());
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(theme::textMuted.name()));
    bodyLayout()->addWidget(rule);
    bodyLayout()->addWidget(note);
    bodyLayout()->addLayout(buttonRow({closeButton(this, body())}));
    setMinimumWidth(420);
}

}  // namespace xc::ui
