// Item delegate of a pane.
#include "lomdelegate.h"

LomDelegate::LomDelegate(QObject *parent) : QStyledItemDelegate(parent) {}
