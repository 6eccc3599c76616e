// The installable library holds the module whole (the static library, linked in full) and
// shows only the public C and C++ APIs; see exports.map. This file gives the target a source
// of its own, as a shared library needs one.
