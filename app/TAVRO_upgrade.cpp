// The firmware upgrade: the flow runs the dialogs and talks to the device;
// the window lends it the heartbeat, link_busy, the settings file and the
// link.
#include "TAVRO.h"

#include "SettingsFile.h"
#include "UpgradeFlow.h"

void TAVRO::ensure_upgrade_flow()
{
    if (upgrade_flow)
        return;
    upgrade_flow = new UpgradeFlow(worker, this);
    upgrade_flow->set_timings(setup_.upgrade);
    if (setup_.choose_firmware_file)
        upgrade_flow->set_file_chooser(setup_.choose_firmware_file);
    connect(upgrade_flow, &UpgradeFlow::si_save_filename, this, [] { save_settings(); });
    connect(upgrade_flow, &UpgradeFlow::si_heart_pause, this, &TAVRO::pause_heartbeat);
    connect(upgrade_flow, &UpgradeFlow::si_heart_resume, this, &TAVRO::resume_heartbeat);
    connect(upgrade_flow, &UpgradeFlow::si_link_busy, this, [this](bool busy) { link_busy = busy; });
    connect(upgrade_flow, &UpgradeFlow::si_dev_close, this, &TAVRO::si_dev_close);
    connect(upgrade_flow, &UpgradeFlow::si_dev_opens, this, &TAVRO::open_link);
}

void TAVRO::sl_upgrade()
{
    ensure_upgrade_flow();
    upgrade_flow->open_upgrade_dialog();
}
