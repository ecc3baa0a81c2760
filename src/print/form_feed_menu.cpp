#include "print/form_feed_menu.h"

namespace recordia {

void form_feed_menu(App& app) { app.console.error_signal(); }

}  // namespace recordia
