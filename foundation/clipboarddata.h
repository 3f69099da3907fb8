// Text and pictures put on the clipboard as the finished bytes a pasting program receives, so that a paste elsewhere asks this program for no memory.
#pragma once

#include <QString>

class QClipboard;
class QImage;

// Qt's own QClipboard::setText and setPixmap keep the text or the picture and make the bytes
// only when another program asks for them: inside the event loop, where memory that runs out
// cannot be told and ends the program. These make the bytes in the command that copies, inside
// its boundary, and hand Qt data that answers every request with them.

// Puts `text` on the clipboard (null: the application's) as UTF-8 bytes made here, offered
// as "text/plain" as setText offers it. Throws std::bad_alloc when the bytes cannot be had;
// the clipboard then holds what it held.
void putTextOnClipboard(const QString &text, QClipboard *clipboard = nullptr);

// Puts the picture on the clipboard (null: the application's) as PNG bytes made here, offered
// as "image/png". Throws std::bad_alloc when the bytes cannot be had (a null picture
// included: a picture that could not be made for want of memory); the clipboard then holds
// what it held.
void putImageOnClipboard(const QImage &image, QClipboard *clipboard = nullptr);

// The clipboard's text (null: the application's) for a paste of this program. A text put
// there by putTextOnClipboard is made from its bytes and throws std::bad_alloc when there is
// no room for it (the data answers a request from Qt's event loop with nothing instead);
// another program's text is read as QClipboard::text reads it.
QString clipboardText(const QClipboard *clipboard = nullptr);
