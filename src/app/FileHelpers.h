#pragma once

#include <QString>

class Interaction;

// The file-system helpers of the start-up. Each reports failure by a false
// result and an error text made of the path and the system's message.

// The path of a special folder, without a trailing separator; empty when the
// id is unknown or the folder cannot be resolved. Id 46 is the documents
// folder: the folder named by the environment variable QELT_DOCUMENTS when it
// is set, else the user's documents folder.
QString GetSpecialFolder(int folderId);

// True when the path names an existing file or folder. Otherwise errText =
// path + " : " + the system's message. Lets pending window events run first
// when ui is given.
bool FileExists(const QString &path, QString &errText, Interaction *ui = nullptr);

// Creates the folder (and any missing folder above it). True when it exists
// afterwards; otherwise errText = path + " : " + the system's message.
bool MakeDir(const QString &path, QString &errText);

// Copies source to dest. The copy is written under a temporary name of this
// process's own beside dest and put in place only when complete, so dest
// never holds a partial copy; a dest that another process put in place
// meanwhile counts as copied. On failure errText = "Copy from:" + source + " TO:" + dest +
// " : " + the system's message.
bool CopyFile(const QString &source, const QString &dest, QString &errText);

// The temporary name that CopyFile writes before putting it in place as dest.
QString partialCopyName(const QString &dest);
