/*
 * Formats a rival as one line: name, id, score and rank.
 */
#include "progression/RivalData.h"

std::string Rival::ToString() const {
    return _score.userName + " (" + _userID + ") " + std::to_string(_score.value) + " at rank " +
           std::to_string(_score.rank);
}
