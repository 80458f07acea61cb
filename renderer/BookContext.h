#pragma once

#include <optional>

class GF_WachlarzProjekt;
class KR_Indeks;
class QJ_Tree;
class VX_Baza;

// What one book is made from: its project, its tree (built, with its statistics computed), the
// database the tree's persons come from and the index the book fills. The book driver hands
// it to every section, so that all of them draw the same tree.
struct BookContext {
    GF_WachlarzProjekt& Project;
    QJ_Tree& Tree;
    VX_Baza& Base;
    KR_Indeks& Index;
};

// The book of the program's own project, tree, database and index (the windows' book); none
// while any of them is missing.
std::optional<BookContext> ProgramBookContext(GF_WachlarzProjekt& project);
