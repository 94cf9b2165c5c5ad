#pragma once

#include <functional>

class QIODevice;
class QString;

// Writes a file whole or not at all: `write` fills it under a temporary name beside it, which
// takes the file's name only once every byte is written and on the disk, so that a failure part-
// way (a full disk, a file-size limit) leaves an earlier file of that name byte for byte as it was
// and no temporary file behind. A failure to write raises "Cannot write the file <name>: <the
// system's reason>"; an error that `write` raises passes as it is.
void writeWholeFile(const QString &fileName, const std::function<void(QIODevice &)> &write);
