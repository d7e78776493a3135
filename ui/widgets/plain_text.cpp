/*
 * Builds labels locked to plain text and tooltips that show text literally.
 */
#include "ui/widgets/plain_text.h"

#include <QLabel>
#include <QTextDocument>

namespace xc::ui {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* plainLabel(QWidget* parent)
{
    return plainLabel(QString(), parent);
}

QString plainToolTip(const QString& text)
{
    // Empty text is returned unchanged, so no markup is added.
    return text.isEmpty() ? text : Qt::convertFromPlainText(text);
}

}  // namespace xc::ui
