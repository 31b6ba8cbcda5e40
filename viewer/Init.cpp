#include "viewer/Visualizer.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kFramePeriodSeconds = 1.0 / 60.0;
constexpr int kFontSize = 16;

} // namespace

bool Visualizer::Init(const std::string& fontPath) {
    if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit)) {
        std::puts("Failed to init allegro");
        return false;
    }
    // The devices and add-ons start in order; the first one missing stops the rest.
    const bool keyboard = al_install_keyboard();
    const bool mouse = keyboard && al_install_mouse();
    const bool devicesAndAddons =
        mouse && al_init_primitives_addon() && al_init_font_addon() && al_init_ttf_addon();

    // F12 saves the picture through the image add-on. The viewer works without it, and a save
    // then says that it failed.
    al_init_image_addon();

    window.eventQueue = al_create_event_queue();
    // A device that did not install has no event source to listen to.
    if (window.eventQueue && keyboard) {
        al_register_event_source(window.eventQueue, al_get_keyboard_event_source());
    }
    if (window.eventQueue && mouse) {
        al_register_event_source(window.eventQueue, al_get_mouse_event_source());
    }

    // The timer paces the camera and the pictures; a viewer run starts it.
    window.timer = al_create_timer(kFramePeriodSeconds);
    if (window.eventQueue && window.timer) {
        al_register_event_source(window.eventQueue, al_get_timer_event_source(window.timer));
    }

    if (al_is_ttf_addon_initialized()) {
        font = al_load_ttf_font(fontPath.c_str(), kFontSize, 0);
    }

    al_identity_transform(&view.projection);
    al_identity_transform(&view.camera);

    return devicesAndAddons && window.eventQueue && window.timer && font;
}
