// ChestsController: the chest store's controller; chests hold nothing yet, so it keeps no state.
#pragma once

namespace Base::Treasures {

class ChestsController {};

} // namespace Base::Treasures
