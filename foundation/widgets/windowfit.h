// The place and size of a window as stored in the settings, fitted to the screens present.
#pragma once

#include <QRect>

// `wanted` with its size cut to the available area of the screen its top-left lies on; a
// window whose top-left lies on no screen goes onto the primary screen, as near its place
// as it fits. A stored size from a larger desktop, or up to the settings' limit, would
// otherwise cost its whole picture in memory and time before the first paint. Without a
// screen `wanted` stays as it is.
QRect fitOnScreens(const QRect &wanted);
