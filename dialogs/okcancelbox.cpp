// The OK/Cancel group box.
#include "okcancelbox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

QGroupBox *createOkCancelBox(QPushButton *ok, QPushButton *cancel, QString okText,
                             const QString &cancelText)
{
    auto *box = new QGroupBox(QString());
    const QString boldMarker = QStringLiteral("$bold$");
    if (okText.contains(boldMarker)) {
        QFont font = ok->font();
        font.setWeight(QFont::Bold);
        ok->setFont(font);
        okText.remove(okText.indexOf(boldMarker), boldMarker.size());
    }
    // The marker is already cut out here, so an OK text of just "$bold$" gives a bold button that
    // reads "OK".
    ok->setText(okText.isEmpty() ? QStringLiteral("OK") : okText);
    cancel->setText(cancelText.isEmpty() ? QStringLiteral("Cancel") : cancelText);
    auto *layout = new QHBoxLayout;
    layout->addWidget(ok);
    layout->addWidget(cancel);
    if (cancelText == QLatin1String("$HIDE$"))
        cancel->hide();
    // Setting the layout makes both buttons children of the box, which goes back without a parent,
    // for the caller to place.
    box->setLayout(layout);
    return box;
}
