// The player's folder lives in the browser's IndexedDB. It is mounted and read back before the game
// starts, and written back when the page asks (after a pass that may have written a file).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir('/player');
    FS.mount(IDBFS, {}, '/player');
    addRunDependency('player-folder');
    FS.syncfs(true, function (error) {
        if (error)
            err('The player\'s folder could not be read: ' + error);
        removeRunDependency('player-folder');
    });
});

Module['zelvikSaveFiles'] = function () {
    return new Promise(function (resolve) {
        FS.syncfs(false, function (error) {
            resolve(!error);
        });
    });
};

Module['zelvikReadFile'] = function (path) {
    try {
        return FS.readFile(path);
    } catch (e) {
        return null;
    }
};

// Reads the player's folder back from the browser's storage: a tab that took the game over from
// another one sees what that tab wrote.
Module['zelvikLoadFiles'] = function () {
    return new Promise(function (resolve) {
        FS.syncfs(true, function (error) {
            resolve(!error);
        });
    });
};

// The site's files the page unpacks (the pictures, the font) go into place before the game starts.
Module['zelvikWriteFile'] = function (path, bytes) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
};
