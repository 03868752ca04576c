#include "document/Command.h"

// The texts are kept as typed and not parsed until the creator sets them.
CCommand::CCommand() : Time(kDefaultTimeText), Command(kDefaultCommandText) {}
