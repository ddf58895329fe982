/*
 * Keeps the current page and the page count, and redraws the counter and the dots from them. Init
 * must run first, since with the count still 0 a turn does nothing. A turn changes the index, then
 * redraws, then calls back, so the callback already sees the new Index().
 */
#include "game/app/helpers/PagingNav.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/LogID.h"

VELMORA_TYPE(PagingNav)

void PagingNav::Describe(Type<PagingNav>& type) {
    type.Required("counter", &PagingNav::m_counter)
        .Required("selectedPip", &PagingNav::m_selectedPip)
        .Required("pips", &PagingNav::m_pips)
        .Method("Next", &PagingNav::Next)
        .Method("Prev", &PagingNav::Prev);
}

void PagingNav::Init(int startingIndex, int count, std::function<void()> callback) {
    m_currentIndex = startingIndex;
    m_count = count;
    m_callback = std::move(callback);
    Refresh();
}

void PagingNav::Turn(int pages) {
    if (m_count <= 0) return;
    // Adding the count keeps the sum from going negative on a step back from the first page: of 5
    // pages, (0 - 1 + 5) % 5 = 4.
    m_currentIndex = (m_currentIndex + pages + m_count) % m_count;
    Refresh();
    if (m_callback) m_callback();
}

void PagingNav::Refresh() {
    Object().SetActive(m_count >= 2);
    if (m_count < 2) return;
    m_counter->SetText(Format("{0}/{1}", m_currentIndex + 1, m_count));
    m_selectedPip->SetSiblingIndex(m_currentIndex);
    // The selected dot stands for the current page, so 5 pages need only 4 plain ones.
    if (std::ssize(m_pips) < m_count - 1)
        Log::Error(LogID::INBOX, "Not enough pips for the number of elemtents to display");
    for (int i = 0; i < std::ssize(m_pips); ++i) m_pips[i]->SetActive(i < m_count - 1);
}
