// The list page: list mode sends the rows in batches of up to 20; a tapped row and the wish for the
// next batch go back to the app through the page object Pontivel.
(function () {
    'use strict';

    // What the app takes as the request for the next batch.
    var NEXT_BATCH = '1000000';
    // Texts come with these entities; they are turned back into the characters and shown as text.
    var ENTITIES = { amp: '&', lt: '<', gt: '>', ldquo: '\u201C', lsquo: '\u2018' };

    var list = document.getElementById('list');
    var empty = document.getElementById('empty');
    var more = document.getElementById('more');
    var started = false;
    var waiting = false;
    var finished = false;
    var scale = 0;

    function plainText(value) {
        if (value === null || value === undefined)
            return '';
        return String(value).replace(/&(amp|lt|gt|ldquo|lsquo);/g, function (entity, name) {
            return ENTITIES[name];
        });
    }

    function part(className, text) {
        var element = document.createElement('span');
        element.className = className;
        element.textContent = text;
        return element;
    }

    function makeRow(row) {
        var item = document.createElement('li');
        item.className = 'row';
        item.dataset.uid = String(row.uid);
        var when = part('when', '');
        when.appendChild(part('timer', plainText(row.timer)));
        when.appendChild(part('year', typeof row.date === 'number' ? String(row.date) : ''));
        item.appendChild(part('mark', plainText(row.title)));
        item.appendChild(part('content', plainText(row.content)));
        item.appendChild(when);
        return item;
    }

    function applyScale(rows) {
        var wanted = rows.length > 0 ? Number(rows[0].sizeScale) : 0;
        if (!(wanted > 0) || wanted === scale)
            return;
        scale = wanted;
        document.documentElement.style.fontSize = 16 * scale + 'px';
    }

    // A batch: the rows go in at once, built off the page, so the page lays out once per batch.
    function show(batch, first) {
        var rows = batch && Array.isArray(batch.arr) ? batch.arr : [];
        applyScale(rows);
        var fragment = document.createDocumentFragment();
        rows.forEach(function (row) { fragment.appendChild(makeRow(row)); });
        if (first) {
            list.textContent = '';
            window.scrollTo(0, 0);
        }
        list.appendChild(fragment);
        started = true;
        waiting = false;
        var count = list.childElementCount;
        // No rows at all from an empty first batch: there are none to come either.
        finished = batch.pageId === 1 || count === 0;
        empty.hidden = count > 0;
        more.textContent = finished && count > 0 ? '没有更多了' : '';
        watchEnd();
    }

    function askForMore() {
        if (!started || waiting || finished)
            return;
        waiting = true;
        more.textContent = '加载中…';
        Pontivel.call('CalledApp', null, NEXT_BATCH);
    }

    // The end of the list coming near the view asks for the next batch, without reading the layout on
    // every scroll.
    var endWatch = new IntersectionObserver(function (entries) {
        if (entries.some(function (entry) { return entry.isIntersecting; }))
            askForMore();
    }, { rootMargin: '0px 0px 320px 0px' });

    function watchEnd() {
        // Observing anew reports at once whether the end is in view.
        endWatch.unobserve(more);
        endWatch.observe(more);
    }

    list.addEventListener('click', function (event) {
        var row = event.target.closest('.row');
        if (row)
            Pontivel.call('CalledApp', null, row.dataset.uid);
    });

    window.callJSFunction = function (batch) { show(batch, true); };
    window.callJSFunctionNew = function (batch) { show(batch, false); };
})();
