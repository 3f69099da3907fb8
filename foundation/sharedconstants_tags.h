// Table vocabulary shared with the settings: the default row tags and import preset.
#pragma once

#include <QString>

namespace SharedConstants {

// The tags of a row's result fields, used when the row's own tag field is empty.
inline const QString HeaderTags = QStringLiteral(
    "<Groups>,<Categories>,<Flags>,<Numbering>,<Scores>,<Remarks>,<header>");

// The built-in import preset: its name, a blank and its selection code.
inline const QString DefaultImportPreset =
    QStringLiteral("Vistrel 011(3)2(13)1(3)11(4)11(12)11,(11)1,0,(57)1");

}   // namespace SharedConstants
