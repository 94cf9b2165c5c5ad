#pragma once

class QString;

// Why an existing path is no regular file, such as "it is a pipe, not a file"; empty for a
// regular file (links followed) and for a path that does not exist. A program reads and replaces
// regular files only: a folder cannot be, a pipe waits for its other end, and a device may never
// end, or would be replaced by a file.
QString notARegularFile(const QString &path);
