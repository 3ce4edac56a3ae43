/*
 * Derives each edit action's availability from the bound state; the selection's ends may come in
 * either order, so selectedLength takes their absolute difference, e.g. 7 and 3 give 4.
 */
#include "core/ui/widgets/text_edit_actions.h"

#include <cstdlib>

int TextEditActions::selectedLength() const
{
    return std::abs(m_selectionEnd - m_selectionStart);
}

bool TextEditActions::canCopy() const
{
    return selectedLength() > 0;
}

bool TextEditActions::canCut() const
{
    return !m_readOnly && selectedLength() > 0;
}

bool TextEditActions::canPaste() const
{
    return !m_readOnly && m_clipboardHasText;
}

bool TextEditActions::canSelectAll() const
{
    return m_length > 0 && selectedLength() < m_length;
}
