// Runs inside the game module before main: the shipped assets are preloaded at /assets, and the
// per-user data folder (settings, events) is /data, kept in IndexedDB and read back before main
// starts, so the game sees the saved progress on its first frame.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SAWFLY_ASSETS_DIR = "/assets";
  ENV.SAWFLY_DATA_DIR = "/data";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("sawfly-data");
  FS.syncfs(true, function (error) {
    if (error)
      console.error("sawfly: the saved data could not be read from IndexedDB: " + error);
    removeRunDependency("sawfly-data");
  });
});
