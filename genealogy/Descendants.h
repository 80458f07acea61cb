#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class GF_WachlarzProjekt;
class QJ_Tree;
class VX_Baza;
class VX_Osoba;

// The walk of a descendants book: every child of the walked persons' unions, depth first,
// numbered by generation ("2.1", "3.1", "3.2", "2.2" ...), and with spouses shown a spouse
// entry per union ("1.a", "2.1.b"). It writes the book fields into the database records and
// appends copies to the tree, as the ancestors walk does.
//
// A descendant reached a second time (through both parents, or a line that joins another) is
// placed once more with a number of its own as a repeat: a reference to the first placing,
// whose descendants are not walked again. So a file whose every union joins two descendants
// gives a tree of its own size, not one that doubles with every generation.
//
// Bounds: a child already on the line being walked (a person who is their own descendant)
// is not placed again; nothing is placed beyond generation MaxGeneration (what the counters
// hold) or beyond MaxNodes nodes in the tree. The walk recurses once per generation.
class DescendantsWalk {
public:
    static constexpr int MaxGeneration = 99;
    static constexpr int DefaultMaxNodes = 100000;

    DescendantsWalk(GF_WachlarzProjekt& project, VX_Baza& base, QJ_Tree& tree, int maxNodes = DefaultMaxNodes);

    // Sets the per-generation counters to 0.
    void ResetDescendantCounters();

    // Walks the unions and children of a person whose node is already in the tree at
    // ownNode and whose record carries its descendant number, one generation below
    // generation; maxGeneration 0 means no limit. Writes the children placed and the
    // unions walked into the person's node.
    void BuildDescendants(VX_Osoba& record, int generation, int ownNode, int maxGeneration);

    // What the bounds cut, for the builder's message.
    bool GenerationCut = false;
    bool NodesCut = false;
    QStringList LoopPersons;         // names of persons met as their own descendants

private:
    void Walk(VX_Osoba& record, int generation, int ownNode, int maxGeneration);
    bool RoomForNode();

    GF_WachlarzProjekt& m_project;
    VX_Baza& m_base;
    QJ_Tree& m_tree;
    int m_maxNodes;
    bool m_stopped = false;
    std::array<int, MaxGeneration + 1> m_counters{};
    std::vector<int> m_line;         // ids from the proband down to the person being walked
};

// The letter of a person's n-th walked union: a .. z, then aa, ab ...
QString UnionLetter(int ordinal);
