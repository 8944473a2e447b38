'use strict';

// The page on phones and other screens, and what it keeps: groups added here.
module.exports = {};
