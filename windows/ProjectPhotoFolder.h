#pragma once

#include <QString>

class GF_WachlarzProjekt;
class Prompter;

// A project's photos lie in its multimedia folder (ProjectMultimediaFolder): until its first
// save in a folder named by its TempFolderId, a UUID, afterwards in one named after it.

// The photo folder of a project never saved, named by its UUID; the empty text for any other
// project, so that no other folder is ever touched.
QString TemporaryPhotoFolder(const GF_WachlarzProjekt& project);

// Deletes the multimedia folder of a project that was never saved, and only that one: the
// project must have no file and a TempFolderId that is a UUID (so no other project's folder
// can be named by it). Forgets the id. False when there was nothing of that kind to delete or
// the folder could not be removed whole.
bool RemoveTemporaryPhotoFolder(GF_WachlarzProjekt& project);

// Moves the photos of folder into target. A target left from an earlier project of the same
// name keeps its other files; a photo of the same name is replaced by the one moved. False
// when a photo could not be moved (it stays where it was).
bool MovePhotoFolder(const QString& folder, const QString& target);

// After a project's first save: its photos move from temporaryFolder (TemporaryPhotoFolder
// taken before the save) to the folder named after projectFile, and a photo that could not be
// moved is told.
void MovePhotosOfFirstSave(Prompter& ask, const QString& temporaryFolder, const QString& projectFile);
