// devices | status | leave: what is attached, what the mouse says about itself, and telling it
// that the program has gone.

#include <cstdio>
#include <ostream>

#include "cli.h"
#include "device/device_status.h"
#include "device_session.h"

namespace tarvosk::cli {

namespace {

// Masks to 16 bits and prints four lower-case hex digits with leading zeros, which with the
// terminator fit the 8-byte buffer. Example: 0x1A gives "001a".
std::string hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
  return text;
}

// Every collection of every attached interface whose identifiers are the mouse's.
int devicesCommand(Context& ctx, const std::vector<std::string>& /*args*/) {
  // A bad device option ends with usage status before anything is enumerated.
  auto session = makeDeviceSession(ctx);
  if (!session) return kExitUsage;
  int listed = 0;
  // This command only enumerates and never calls connectDevice, so it also lists a mouse whose
  // feature collection could not be opened.
  for (const HidInterfaceInfo& i : session->transport->enumerate()) {
    // Only interfaces with the mouse's vendor and product identifiers are printed; other HID
    // devices are skipped without a word.
    if (!isAcceptedDevice(i.vendorId, i.productId)) continue;
    ctx.out << i.path << ' ' << hex4(i.vendorId) << ':' << hex4(i.productId) << " usagePage=0x" << hex4(i.usagePage)
            << " usage=0x" << hex4(i.usage) << " input=" << i.inputReportLength << " feature=" << i.featureReportLength
            << '\n';
    ++listed;
  }
  if (listed == 0) {
    ctx.err << "tarvosk-cli: no mouse found\n";
    return kExitFailure;
  }
  // A listing succeeds only when finishing the session does too, for example when a requested
  // memory dump could be written.
  return finishDeviceSession(ctx, *session) ? kExitOk : kExitFailure;
}

// The start-up status query, printed.
int statusCommand(Context& ctx, const std::vector<std::string>& /*args*/) {
  auto session = makeDeviceSession(ctx);
  if (!session) return kExitUsage;
  // runWithMouse connects first, so this work runs only with an open channel; its status is the
  // exit status unless finishing the session fails.
  return runWithMouse(ctx, *session, [&] {
    const auto status = queryStartupStatus(session->channel);
    if (!status) {
      ctx.err << "tarvosk-cli: the mouse did not answer the status request\n";
      return kExitFailure;
    }
    ctx.out << "macroMemory = " << status->macroMemory << '\n';
    ctx.out << "activeProfile = " << status->activeProfile << '\n';
    // int{} makes the stream print the nibble as a number.
    ctx.out << "statusNibble = " << int{status->statusNibble} << '\n';
    return kExitOk;
  });
}

// What the program sends when it ends: the mouse runs on its own from then on.
int leaveCommand(Context& ctx, const std::vector<std::string>& /*args*/) {
  auto session = makeDeviceSession(ctx);
  if (!session) return kExitUsage;
  return runWithMouse(ctx, *session, [&] {
    if (sendLeaveCommand(session->channel)) return kExitOk;
    ctx.err << "tarvosk-cli: the mouse did not take the leave command\n";
    return kExitFailure;
  });
}

}  // namespace

// The device options enter the registry through this call; each device command names all of them,
// so they are listed in its help.
void addDeviceCommands(CommandRegistry& registry) {
  registry.options.insert(registry.options.end(), kDeviceOptions.begin(), kDeviceOptions.end());
  registry.commands.push_back({.name = "devices",
                               .summary = "list every HID collection of the attached mouse",
                               .details = "One line each: path, vendor:product, usage page, usage, input and feature "
                                          "report lengths. Exit status 1 when there is none.",
                               .options = deviceOptionNames(),
                               .run = devicesCommand});
  registry.commands.push_back({.name = "status",
                               .summary = "ask the mouse for its status",
                               .details = "The query the program makes at start; prints macroMemory, activeProfile "
                                          "and statusNibble.",
                               .options = deviceOptionNames(),
                               .run = statusCommand});
  registry.commands.push_back(
      {.name = "leave",
       .summary = "tell the mouse the program has gone",
       .details = "What the program sends when it ends: the mouse runs on its own from then on.",
       .options = deviceOptionNames(),
       .run = leaveCommand});
}

}  // namespace tarvosk::cli
