// The page's end of the bridge to the app: the page object window.Pontivel. The app writes this script
// into every page it prepares, right after "<head>".
//
// To the app, a message leaves as a change of the window's location to the sending protocol,
// "[PNTData]" and the Base64 of the UTF-8 bytes of its JSON text; the app cancels the change and runs
// it. From the app, a message arrives as a call of doCall with its JSON text.
(function (window, document) {
    'use strict';

    var RESULT_PREFIX = '[PNTMethod]';
    var DATA_MARKER = '[PNTData]';
    var PATH_RUN = '[A-Za-z0-9_\\-./%]+';

    var protocol = /iPhone|iPod|iPad/.test(window.navigator.userAgent) ? 'about:' : 'tuoba:';
    // Result name -> the function waiting for that result.
    var callbacks = {};
    var readyList = [];
    var extensionTest = null;
    var rootPath = '';
    var sourcePath = '';
    var docsPath = '';
    var pathsReady = false;
    var deviceReadyFunction = function () {};
    var domLoadedFunction = function () { return null; };
    var callDelay = 500;
    // Messages leave one call delay apart, in the order they were sent: a location change that follows
    // another too closely can take its place before the app has seen it.
    var lastDeparture = Date.now();

    function utf8Base64(text) {
        // The browser's encoder takes one byte per character: the text goes as its UTF-8 bytes.
        return window.btoa(unescape(encodeURIComponent(text)));
    }

    function send(message) {
        var now = Date.now();
        var departure = Math.max(now, lastDeparture + callDelay);
        lastDeparture = departure;
        var address = protocol + DATA_MARKER + utf8Base64(JSON.stringify(message));
        window.setTimeout(function () { window.location.href = address; }, departure - now);
    }

    function call(name, callback) {
        var message = { method: String(name), arguments: Array.prototype.slice.call(arguments, 2) };
        if (typeof callback === 'function') {
            message.callBack = RESULT_PREFIX + message.method;
            callbacks[message.callBack] = callback;
        }
        send(message);
    }

    // The function a global name or a dotted path from the window names, with the object it is on.
    function pageFunction(path) {
        var owner = window;
        var target = window;
        var names = path.split('.');
        for (var i = 0; i < names.length; ++i) {
            if (target === null || target === undefined)
                return null;
            owner = target;
            target = target[names[i]];
        }
        return typeof target === 'function' ? { owner: owner, fn: target } : null;
    }

    function run(jsonArgs) {
        var message;
        try {
            message = JSON.parse(jsonArgs);
        } catch (e) {
            return;
        }
        if (!message || typeof message.method !== 'string')
            return;
        var target;
        if (message.method.indexOf(RESULT_PREFIX) >= 0) {
            var stored = callbacks[message.method];
            target = typeof stored === 'function' ? { owner: window, fn: stored } : null;
        } else {
            target = pageFunction(message.method);
        }
        if (!target)
            return;
        var result = target.fn.apply(target.owner, Array.isArray(message.arguments) ? message.arguments : []);
        if (typeof message.callBack === 'string')
            call(message.callBack, null, result === undefined ? null : result);
    }

    function doCall(jsonArgs) {
        window.setTimeout(function () { run(jsonArgs); }, 0);
    }

    function getFilePath(fileName) {
        if (!pathsReady) {
            throw "Pontivel.getFilePath('" + fileName + "').Paths still not set. Listen to " +
                'document.deviceready event before access this method.';
        }
        var name = String(fileName);
        var at = name.indexOf('jsfile:');
        if (at >= 0) {
            var file = name.slice(at + 'jsfile:'.length).replace(/^\//, '');
            return (extensionTest.test(file) ? rootPath : sourcePath) + '/' + file;
        }
        at = name.indexOf('jsdocfile:');
        if (at >= 0)
            return docsPath + '/' + name.slice(at + 'jsdocfile:'.length).replace(/^\//, '');
        return undefined;
    }

    function escapeForPattern(text) {
        return String(text).replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    }

    function receivePaths(record) {
        document.title = String(Date.now());
        sourcePath = record.sourcePath;
        rootPath = record.rootPath;
        docsPath = record.docsPath;
        var extensions = Array.isArray(record.extensions) ? record.extensions : [];
        // Not global: a global pattern would carry its position from one test to the next.
        extensionTest = new RegExp('^' + PATH_RUN + '(?:' + extensions.map(escapeForPattern).join('|') + ')', 'i');
        pathsReady = true;
        deviceReadyFunction();
        window.setTimeout(function () { call('___onDeviceReady', null); }, 1);
    }

    function runReady() {
        readyList.splice(0).forEach(function (handler) {
            document.addEventListener('PNTVReady', handler);
            document.dispatchEvent(new Event('PNTVReady'));
            document.removeEventListener('PNTVReady', handler);
        });
    }

    window.Pontivel = {
        doCall: doCall,
        call: call,
        getFilePath: getFilePath,
        ready: function (handler) { readyList.push(handler); },
        deviceReady: function (fn) { deviceReadyFunction = fn; },
        domLoaded: function (fn) { domLoadedFunction = fn; },
        setCallDelay: function (ms) { callDelay = Number(ms); }
    };

    document.addEventListener('DOMContentLoaded', function () {
        call('___onDomReady', runReady, domLoadedFunction());
    }, { once: true });
    window.addEventListener('load', function () {
        call('___getFilePaths', receivePaths);
    }, { once: true });
})(window, document);
