#pragma once

#include <QString>

class GF_WachlarzProjekt;

// The file of the saved project, another than project, that wrote the book at pdfPath; empty
// when the book is project's own, names no writer, or was written by a project saved nowhere
// (never saved, or deleted since), which no one can claim. project counts as the project of
// the file its next save writes. Older books name their project's file instead of its identity.
QString OtherProjectOfBook(const QString& pdfPath, const GF_WachlarzProjekt& project);
