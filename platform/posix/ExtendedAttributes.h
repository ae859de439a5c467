#pragma once

#include <string>

// Access lists and the user's extended attributes live with the file, not its name: a new file
// would lose them. A security label is set afresh on any new file and does not count.
bool HasAttributesOfItsOwn(const std::string& file);
