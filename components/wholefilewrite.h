#pragma once

#include <functional>

class QIODevice;
class QString;

// Writes a file whole or not at all: `write` fills it under a temporary name beside it, which
// takes the file's name only once everything is written and on the disk, so that a failure part-
// way leaves an earlier file of that name as it was. A failure to write raises "Cannot write
// the file <name>: <reason>"; an error that `write` raises passes as it is.
void writeWholeFile(const QString &fileName, const std::function<void(QIODevice &)> &write);
