// The chart window's person commands: edit, delete and move through the selected frame.
#include "windows/chart/Diplay.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/PersonTexts.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HitList.h"
#include "windows/Gfviewunit.h"
#include "windows/chart/ChartPersons.h"
#include "windows/chart/Formularzosobyunit.h"

#include <QAction>
#include <QFile>

const FrameObject* TFormDrzewo::SelectedFrame() const
{
    return HitRect(*gWachlarzDraw, gGFView->Selected);
}

void TFormDrzewo::EditSelectedPerson(bool clearSelection)
{
    const FrameObject* frame = SelectedFrame();
    if (!frame)
        return;
    m_personForm->SetPosition(frame->Number, frame->Kind);
    if (RunModal(*m_personForm) != QDialog::Accepted)
        return;
    if (m_personForm->DeleteRequested) {
        if (!DeleteSelectedPerson(false))
            return;
        clearSelection = false;
    }
    if (clearSelection)
        gGFView->SetSelected(-1);
    RefreshView(true, false);
    SetModified(true);
}

bool TFormDrzewo::DeleteSelectedPerson(bool refresh)
{
    const FrameObject* frame = SelectedFrame();
    if (!frame)
        return false;
    const int number = frame->Number;
    const int kind = frame->Kind;
    ZQ_Baza& persons = gProjekt->Persons;
    const ZQ_Osoba* person = persons.Find(number, kind);
    if (!person)
        return false;
    const QString question = kind == 3 ? LangText("MSG_DELETE_PERSON_AND_FRAME_FROM_PROJECT")
                                       : LangText("MSG_DELETE_PERSON_FROM_PROJECT");
    if (m_seams.Ask.Question(LangText("UWAGA"), FormatChecked(question, {person->FullName(gNameLanguage, gMaidenNamePrefix)}))
        != Prompter::Answer::Yes)
        return false;
    if (!RemoveChartPerson(persons, number, kind))
        return false;
    // A child's frame goes with it; an ancestor's frame stays, empty.
    if (kind == 3)
        RenumberChildren(persons);
    if (refresh) {
        gGFView->SetSelected(-1);
        RefreshView(true, false);
        SetModified(true);
    }
    return true;
}

void TFormDrzewo::MoveSelectedChild(int step)
{
    const FrameObject* frame = SelectedFrame();
    if (!frame || frame->Kind != 3)
        return;
    const int number = frame->Number;
    const int kind = frame->Kind;
    ZQ_Baza& persons = gProjekt->Persons;
    ZQ_Osoba* moved = persons.Find(number, kind);
    ZQ_Osoba* neighbour = persons.Find(number + step, kind);
    if (!moved || !neighbour)
        return;
    moved->Numer = number + step;
    neighbour->Numer = number;
    gGFView->SetSelected(FindHitRect(*gWachlarzDraw, kind, number + step));
    SetModified(true);
    RefreshView(true, false);
}

void TFormDrzewo::CopyToPopup(const char* source, const char* target)
{
    Item(target)->setEnabled(Item(source)->isEnabled());
    Item(target)->setVisible(Item(source)->isVisible());
}

void TFormDrzewo::PopupMenuEdycjaObiektuPopup()
{
    const FrameObject* frame = SelectedFrame();
    const bool selected = frame != nullptr;
    for (const char* name : {"Edytuj1", "Usuosob1", "Wyczydane1"})
        Item(name)->setEnabled(selected);
    Item("Usuosob1")->setVisible(false);
    Item("Wyczydane1")->setVisible(false);
    Item("Przesudogry1")->setEnabled(false);
    Item("Przesunad1")->setEnabled(false);
    if (frame) {
        const int children = ChildCount(gProjekt->Persons);
        const bool child = frame->Kind == 3;
        const bool exists = gProjekt->Persons.Find(frame->Number, frame->Kind) != nullptr;
        Item("Przesudogry1")->setEnabled(child && children > 1 && frame->Number > 1);
        Item("Przesunad1")->setEnabled(child && children > 1 && frame->Number < children);
        Item("Usuosob1")->setVisible(exists && child);
        Item("Wyczydane1")->setVisible(exists && !child);
    }
    CopyToPopup("Przesudogry1", "Przesudzieckodogry1");
    CopyToPopup("Przesunad1", "Przesudzieckowd1");
    CopyToPopup("Edytuj1", "Edytujdaneosoby2");
    CopyToPopup("Usuosob1", "Usuosob2");
    CopyToPopup("Wyczydane1", "Wyczydane2");
    const bool ownDefaults = QFile::exists(OwnDefaultsFile());
    Item("Usudomylneustawieniawasne1")->setEnabled(ownDefaults);
    Item("Wczytajdomylneustawieniawasne1")->setEnabled(ownDefaults);
}

void TFormDrzewo::DeleteAllPersons()
{
    if (m_seams.Ask.Question(LangText("UWAGA"), LangText("MSG_DELETE_ALL_FROM_PROJECT")) != Prompter::Answer::Yes)
        return;
    gProjekt->Persons.Clear();
    RefreshView(true, false);
    SetModified(true);
}
