// Message boxes of the cover codes and the formula calculator, shown through the interaction seam.
#include "covercodes_messages.h"

#include "interaction.h"

namespace coverMessages {

void showMessage(const QString &text, const QString &title, QWidget *parent)
{
    MessageBoxRequest request;
    request.title = title;
    request.text = text;
    request.parent = parent;
    interaction().messageBox(request);
}

void notImplemented(const QString &name, QWidget *parent)
{
    showMessage(QStringLiteral("Noch nicht implementiert: ") + name, QString(), parent);
}

}  // namespace coverMessages
