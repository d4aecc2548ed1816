#pragma once
// The look of the program: the skin kit's file beside the program, the
// one skin that the start-up applies for the whole run, and the icon.

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QList>

#include <future>

// Writes the kit's file into the program folder when no file of its name
// is there. Whatever is there already stays untouched and unread; a
// failure to write is not reported.
void EnsureSkinEngineFile();

// Applies skin `number` (the program holds skin 6) through the kit's one
// call. The kit's answer is not used: a refused skin leaves the plain look.
void ApplySkin(int number);

// The font of every window, set before the first one opens. Its size is
// what the forms' pixel positions were laid out for; the skin keeps the
// family.
QFont ApplicationFont();

// The pictures of the program's icon, 16 to 256 pixels square, read on a
// worker thread: reading them is a noticeable part of the start-up, and
// images, unlike pixmaps, may be made off the interface thread.
std::future<QList<QImage>> ReadIconPictures();
// The program's icon, made of those pictures on the interface thread.
QIcon ApplicationIcon(const QList<QImage> &pictures);
