/*
 * Feeds file names that look like markup into each window and panel that shows them. Every label
 * displaying such a name must show it character for character, and tooltips built by plainToolTip
 * must read back as the name.
 */
#include "ui/shell/hint_window.h"
#include "ui/shell/message_window.h"
#include "ui/shell/side_panel.h"
#include "ui/shell/side_preview.h"
#include "ui/widgets/plain_text.h"

#include <QImage>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// What the user reads: the text as written, or what Qt makes of it when it takes it for markup.
QString shownText(const QString& text, Qt::TextFormat format)
{
    // Plain text, or auto text that Qt does not take for markup, reads as written. Anything else
    // is rendered as HTML, so <b>x</b>.jpg would read x.jpg and fail the comparison.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Every label of `window` that holds `name` shows its text exactly as written; there is one.
void expectShownAsWritten(const QWidget& window, const QString& name, const char* where)
{
    int holding = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().contains(name))
            continue;
        ++holding;
        EXPECT_EQ(shownText(label->text(), label->textFormat()).toStdString(), label->text().toStdString()) << where;
    }
    // Requiring at least one matching label keeps a window that drops the name from passing with
    // nothing checked.
    EXPECT_GT(holding, 0) << where << ": no label shows " << qPrintable(name);
}

TEST(PlainNames, NoticesHintsTitlesAndCaptionsShowFileNamesAsWritten)
{
    // A tag, an image tag, an entity and stray less-than signs each change when read as HTML.
    const QStringList names{
        QStringLiteral("<b>x</b>.jpg"),
        QStringLiteral("<img src=\"/usr/share/pixmaps/debian-logo.png\">.mp3"),
        QStringLiteral("Tom &amp; Jerry.lrc"),
        QStringLiteral("1 < 2 <i.ksc"),
    };
    for (const QString& name : names) {
        const QString notice = QStringLiteral("无法读取文件：%1（文件或文件夹不存在）").arg(name);
        MessageWindow message(notice);
        expectShownAsWritten(message, name, "message");
        ConfirmWindow confirm(name, notice, QStringLiteral("删除"));
        expectShownAsWritten(confirm, name, "confirmation and its title");

        HintWindow hint(HintWindow::Kind::Item, QStringLiteral("hint"));
        hint.showHint(QStringLiteral("名称：%1\n时长：03:05").arg(name));
        expectShownAsWritten(hint, name, "item hint");

        SidePanel panel;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        panel.showPreview({name, picture});
        expectShownAsWritten(panel, name, "preview caption");

        EXPECT_EQ(shownText(plainToolTip(name), Qt::AutoText).toStdString(), name.toStdString()) << "tooltip";
    }
}

}  // namespace
}  // namespace xc::ui
