// Qt's own texts (buttons of message boxes, file, colour and font dialogs) in the interface language.
#pragma once

#include <QChar>

// Installs Qt's translation for the language letter of the setting Language ('D' German,
// 'F' French, 'I' Italian) in place of the one installed before; 'E' and any other letter
// leave Qt's own English, as does a system without Qt's translations.
void useQtTranslations(QChar language);
